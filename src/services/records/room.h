#pragma once
// Records: whether a record of the pupil index agrees with its pupil's
// results file, decided once for every view of the teacher's.
//   record_agreement  the decision, and the texts that mark a record that does not agree
#include "services/records/record_agreement.h"
