#pragma once
// The location numbers of the results module's file and printer operations,
// as the error recovery's general message shows them.

namespace vm::location {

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
