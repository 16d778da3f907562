#pragma once
// The result writers as the run frame sees them: one owner (Print::
// ResultWriters of the results) creates every writer, holds it and closes it.
// TavrinCommon holds the owner through this interface, so that the end report
// and the program entry close the writers without the writers' own headers.
namespace Tavrin {

class IResultWriterOwner {
public:
    // The end report, before the run log and the listing get their exit
    // line: `exitLine`, the line of the run so far, on the equivalent-
    // stiffness listing when it is open, then every writer closed; the
    // matrix interface file writer hears of a normal end first when
    // `normalEnd` and every close succeeded, and the result files written
    // beside their names are put in place then (removed otherwise). A failed
    // close or placement is noted (Common::NoteFailedWrite) for the end
    // report, which names it and ends with the error exit.
    virtual void CloseAtEndReport(const char* exitLine, bool normalEnd) = 0;
    // The end of the program, on every path (normal end, error exit,
    // unexpected failure): every writer still open, in the order of the end
    // report; no result file is put in place. A failed close is noted for
    // the caller.
    virtual void CloseAll() = 0;
    // Closes what is still open (CloseAll).
    virtual ~IResultWriterOwner() = default;
};

}  // namespace Tavrin
