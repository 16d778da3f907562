#pragma once
// The result writers' owner as the routines see it: the writer of each kind
// while it is open (null otherwise), the writers a routine opens when it
// decides so, and the pile result print. The program creates the owner
// (Print::ResultWriters) and keeps it in TavrinCommon::WRITERS.
//
// A new writer adds its accessor here, beside the others, and its slot, Open
// routine and close to the owner (ResultWriters).
#include "tavrin/frame/IResultWriterOwner.hpp"
#include "tavrin/results/IAxialCapacityLogger.hpp"
#include "tavrin/results/IEquivalenStiffnesswriter.hpp"
#include "tavrin/results/IMatrixInterfaceFileWriter.hpp"
#include "tavrin/results/IPile4USFOSWriter.hpp"
#include "tavrin/results/IPileResultPrint.hpp"
#include "tavrin/results/IPileUtilizationWriter.hpp"

struct TavrinCommon;

namespace Print {

class IResultWriters : public Tavrin::IResultWriterOwner {
public:
    // The owner of `cmn`, null when the program created none.
    static IResultWriters* Find(const TavrinCommon& cmn);
    // The owner of `cmn`; std::logic_error when the program created none.
    static IResultWriters& Required(const TavrinCommon& cmn);

    // The writers of `cmn`'s owner: null while the writer is not open (or no
    // owner exists); none of them creates the owner.
    // The matrix interface file writer (run mode 1 of a jacket run).
    static IMatrixInterfaceFileWriter* MIFWRITER(const TavrinCommon& cmn);
    // The equivalent-stiffness writer.
    static IEquivalenStiffnesswriter* EQSWRITER(const TavrinCommon& cmn);
    // The axial capacity logger.
    static IAxialCapacityLogger* AXCLOGGER(const TavrinCommon& cmn);
    // The code-check writer.
    static IPileUtilizationWriter* UTLWRITER(const TavrinCommon& cmn);
    // The USFOS model writer ("PileSoil.fem").
    static IPile4USFOSWriter* USFWRITER(const TavrinCommon& cmn);

    // The equivalent-stiffness files, opened unless open. Null when either
    // file cannot be opened (the writer has named it on the run log). Called
    // by the load loop at a re-analysis.
    virtual IEquivalenStiffnesswriter* OpenEquivalentStiffness() = 0;
    // The member checks and the pile result print of an increment.
    virtual IPileResultPrint& PileResults() = 0;

protected:
    // The writer of each kind, null while it is not open.
    virtual IMatrixInterfaceFileWriter* MatrixInterfaceFile() const = 0;
    virtual IEquivalenStiffnesswriter* EquivalentStiffness() const = 0;
    virtual IAxialCapacityLogger* AxialCapacity() const = 0;
    virtual IPileUtilizationWriter* CodeCheck() const = 0;
    virtual IPile4USFOSWriter* PileSoil() const = 0;

private:
    // The writer that `get` of `cmn`'s owner hands out, null without owner.
    template <typename Writer>
    static Writer* Held(const TavrinCommon& cmn, Writer* (IResultWriters::*get)() const);
};

}  // namespace Print
