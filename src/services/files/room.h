#pragma once
// Files: the class folder's data files as the courseware uses them, opened
// the safe way and written whole or not at all.
//   file_service      channel 1 in its three modes, items, records, name patterns
//   item_reader       number and text items read from a file's contents
//   record_buffer     a random-access record split into its fields
//   staged_file       a file written under a temporary name and put in place whole
//   file_names        8.3 names matched without regard to case, "*" patterns
//   file_error_codes  a failed system call as the courseware's run-time error
//   posix_io          descriptors, bounded reads and folder-relative opening
//   file_trust        whether an untrusted account could have written a file
//   work_folder       the folders every account's printouts and overviews land in
//   blocking_text     what blocks a file every account must write, for the teacher
//   account_text      an account as a message names it
//   webdav_folder     a class folder on a WebDAV server copied to this computer
#include "services/files/file_service.h"
