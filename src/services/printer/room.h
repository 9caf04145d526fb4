#pragma once
// The printer: the courseware's 80-column printer and where its pages go.
//   printer           printing with the screen's rules; one job per printout
//   printer_setting   where jobs go: a spool folder, a command or CUPS
//   printer_backend   a job's bytes taken whole or not at all, by
//                     spool_backend, command_backend or cups_backend
//   job_document      what a print queue is given: the job's PDF or its text
//   printer_pages, pdf_printout, pdf_document, pdf_fonts
//                     the job laid out on A4 sheets as a PDF, fonts embedded
//   printout_file_name, printout_label
//                     names that say what each printout is
#include "services/printer/printer.h"
