/*
 * Finds the sentence for an error number by searching a fixed table from the top. A number without
 * a row gets a general sentence that carries the number, so a caller always has text to show and
 * needs no check of its own.
 */
#include "model/io_error_text.h"

namespace {

// Rows may stand in any order, since the search compares each number in turn; if a number appeared
// twice, the earlier row would win.
struct IoErrorText {
    int number;
    const char* message;
};

// DOS file functions (2-17) and the run-time errors of file and arithmetic
// operations (100-207).
constexpr IoErrorText IoErrorMessages[] = {
    {2, "File not Found."},
    {3, "Path not Found."},
    {4, "Too Many Files Open."},
    {5, "File Access Denied."},
    {6, "Invalid File Handle."},
    {12, "Invalid File Access Code."},
    {15, "Invalid Drive Number."},
    {16, "Cannot Remove Current Directory."},
    {17, "Cannot Rename Across Drives"},
    {100, "Disk Read Error."},
    {101, "Disk Write Error."},
    {102, "File Not Assigned."},
    {103, "File Not Open."},
    {104, "File Not Open For Input."},
    {105, "File Not Open For Output."},
    {106, "Invalid Numeric Format."},
    {150, "Disk Write Protected."},
    {151, "Unknown Unit."},
    {152, "Drive Not Ready."},
    {153, "Unknmown Command."},
    {154, "CRC Error In Data."},
    {155, "Bad Drive Request Structure Length."},
    {156, "Disk Seek Error."},
    {157, "Unknown Media Type."},
    {158, "Sector Not Found."},
    {159, "Printer Out Of Paper."},
    {160, "Device Write Fault."},
    {161, "Device Read Fault."},
    {162, "Hardware Failure."},
    {200, "Division By Zero."},
    {201, "Range Check Error."},
    {202, "Stack Overflow Error."},
    {203, "Heap Overflow Error."},
    {204, "Invalid Pointer Operation."},
    {205, "Floating Point Overflow."},
    {206, "Floating Point Underflow."},
    {207, "Invalid Floating Point Operation."},
};

}  // namespace

// Codes from 1000 up carry the system's number plus 1000, which keeps them apart from the DOS
// numbers: 1002 does not read as "File not Found." but shows as unknown error 2, while 7, which
// has no row, shows as 7.
std::string IoErrorMessage(int code) {
    for (const auto& e : IoErrorMessages)
        if (e.number == code) return e.message;
    // A system failure with no DOS number is shown with the system's own number.
    int shown = code >= kSystemErrorBase ? code - kSystemErrorBase : code;
    std::string text = "I/O Error Unknown, Error # " + std::to_string(shown);
    if (text.size() > 74) text.resize(74);
    return text;
}
