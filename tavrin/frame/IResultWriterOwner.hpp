#pragma once
// The result writers as the run frame sees them: one owner (Print::
// ResultWriters of the results) creates every writer, holds it and closes it.
// TavrinCommon holds the owner through this interface, so that the end report
// and the program entry close the writers without the writers' own headers.
namespace Tavrin {

class IResultWriterOwner {
public:
    // The end report, once the run log and the listing have their exit line
    // `exitLine`: the same line on the equivalent-stiffness listing when it is
    // open, then every writer closed but the USFOS model's (which closes at
    // CloseAll); the matrix interface file writer hears of a normal end first
    // when `normalEnd`. A failed close is noted (Common::NoteFailedWrite) for
    // the end report.
    virtual void CloseAtEndReport(const char* exitLine, bool normalEnd) = 0;
    // The end of the program, on every path (normal end, error exit,
    // unexpected failure): every writer still open, in the order of the end
    // report, the USFOS model's last. A failed close is noted for the caller.
    virtual void CloseAll() = 0;
    // Closes what is still open (CloseAll).
    virtual ~IResultWriterOwner() = default;
};

}  // namespace Tavrin
