#pragma once
// The location numbers of the results module's file and printer operations,
// as the error recovery's general message shows them.

namespace vm::location {

// Reading the reference values at the start of lesson 3.
inline constexpr int kReferenceOpening = 510;
inline constexpr int kReferenceReading = 511;
inline constexpr int kReferenceClosing = 512;

// Writing them from the reference-value editor.
inline constexpr int kReferenceCreating = 515;
inline constexpr int kReferenceLine = 516;
inline constexpr int kReferenceWritingClosed = 517;

// The saving: the pupil results file ...
inline constexpr int kResultsFileChoosing = 520;
inline constexpr int kResultsFileCreating = 521;
inline constexpr int kResultsFileLine = 522;
inline constexpr int kResultsFileClosing = 523;
// ... and the record in the pupil index.
inline constexpr int kIndexOpening = 530;
inline constexpr int kIndexLocking = 536;  // waiting for another PC's record
inline constexpr int kIndexFields = 531;
inline constexpr int kIndexRecordReading = 532;
inline constexpr int kIndexFieldFilling = 533;
inline constexpr int kIndexRecordWriting = 534;
inline constexpr int kIndexClosing = 535;

// Line n (1–44) of the results printout is printed at kResultsPrintout + n.
inline constexpr int kResultsPrintout = 600;
inline constexpr int kResultsPrintoutEnd = 645;

// Line n of the pupil list printout's heading at kPupilListHeading + n.
inline constexpr int kPupilListHeading = 650;
inline constexpr int kPupilListOpening = 655;
inline constexpr int kPupilListRecord = 656;
inline constexpr int kPupilListLine = 657;
inline constexpr int kPupilListClosing = 658;
inline constexpr int kPupilListEnd = 659;

inline constexpr int kPupilFileOpening = 660;  // with the name on its first line
inline constexpr int kPupilFileValues = 661;
inline constexpr int kPupilFileClosing = 662;

inline constexpr int kEraseResultsFiles = 680;
inline constexpr int kEraseIndex = 681;

}  // namespace vm::location
