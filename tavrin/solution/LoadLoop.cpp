#include "tavrin/solution/LoadLoop.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "MurlenNativeAPI.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/PageHeader.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/input/FormattedInputReader.hpp"
#include "tavrin/input/SoilDataReader.hpp"
#include "tavrin/results/IResultWriters.hpp"
#include "tavrin/solution/DisplacementUpdate.hpp"
#include "tavrin/solution/EquivalentStiffnessReanalysis.hpp"
#include "tavrin/solution/IncrementResults.hpp"
#include "tavrin/solution/InteractionIteration.hpp"
#include "tavrin/solution/InterfaceEquations.hpp"
#include "tavrin/solution/LoadVectors.hpp"
#include "tavrin/solution/PileAccess.hpp"
#include "tavrin/solution/PileHeadStiffness.hpp"
#include "tavrin/solution/SoilSprings.hpp"
#include "tavrin/frame/UnitScaled.hpp"

namespace {

template <int N>
std::string Str(const fem::str<N>& s) {
    return std::string(s.elems, N);
}

// The trace and print requests of the increment line that name a pile, a
// node or a unit: one that the run cannot serve is warned about and dropped
// (the unit prints go to the listing).
void CheckTraceRequests(TavrinCommon& c) {
    fem::common_write write(c);
    if (c.NPTRC < 0 || c.NPTRC > c.NPH) {
        write(c.NF16, "(/,' WARNING FROM SR/LODLOP : TRACE PILE NPTRC =',i6,' IS NOT A PILE HEAD, NO TRACE')"), c.NPTRC;
        c.NPTRC = 0;
    }
    if (c.MISC(10) != 0) {
        const int p = c.MISC(10) / 1000, n = c.MISC(10) % 1000;
        const bool pile = p >= 1 && p <= c.NPH;
        if (!pile || n < 1 || n > c.NELPIL[static_cast<std::size_t>(p - 1)] + 1) {
            write(c.NF16, "(/,' WARNING FROM SR/LODLOP : TRACE NODE MISC(10) =',i8,' IS NOT A PILE NODE, NO TRACE')"), c.MISC(10);
            c.MISC(10) = 0;
        }
    }
    if (c.IEQSTF == 0 && c.MISC(11) != 0) {
        const int u = c.MISC(11);
        // The units of the run's own files, and any other unit that has a
        // file of its own (the interface files, for instance).
        const bool used = u < 1 || u > 99 || u == 5 || u == 6 || (u >= 7 && u <= 21) || u == 25 || u == 26 || u == 28 ||
                          u == 30 || u == 31 || u == 32 || u == 33 || u == 34 ||
                          (Common::IsUnitOpen(c, u) && Common::UnitFileName(c, u) != ElementPrintFile(u));
        if (used) {
            write(c.NF16, "(/,' WARNING FROM SR/LODLOP : PRINT UNIT MISC(11) =',i6,' IS A UNIT OF THE RUN,',/,27x,"
                          "'THE ELEMENT PRINTS GO TO THE LISTING')"),
                u;
            c.MISC(11) = c.NF14;
        } else if (!Common::IsUnitOpen(c, u)) {
            // A free unit gets a file of its own: the runtime's file of an
            // unopened unit is deleted at the end of the run.
            int status = 0;
            const std::string file = ElementPrintFile(u);
            if (!Common::OpenUnit(c, u, file, "unknown", "formatted", status, Common::OpenStatusRule::ZeroOnSuccess)) {
                write(c.NF16, "(/,' WARNING FROM SR/LODLOP : PRINT UNIT MISC(11) =',i6,' CANNOT BE OPENED ON ',a,/,"
                              "27x,'THE ELEMENT PRINTS GO TO THE LISTING')"),
                    u, Common::Text(file);
                c.MISC(11) = c.NF14;
            }
        }
    }
}

void Summaries(TavrinCommon& c) {
    auto& w = *Print::IResultWriters::UTLWRITER(c);
    w.WriteSummaryTitle();
    for (int i = 1; i <= c.NPH; ++i) {
        w.WriteSummaryHeader(i);
        w.WriteSummaryLine(i);
    }
    w.WriteMaximumSummaryTitle();
    w.WriteMaximumSummaryHeader();
    fem::common_write write(c);
    for (int p = 1; p <= c.NPH; ++p) {
        const auto& name = c.PILNAM[static_cast<std::size_t>(p - 1)];
        write(w.GetUnit(false), "(' ',a)"), name;
        if (w.HasCsv()) write(w.GetUnit(true), "(' ',a)"), name;
        for (int v = 1; v <= c.NUMVEC; ++v) {
            const auto& records = c.CCMAX[static_cast<std::size_t>(v - 1)];
            if (records.size() == static_cast<std::size_t>(c.NPH) && records[static_cast<std::size_t>(p - 1)][0] > 0.0)
                w.WriteMaximumSummaryLine(p, v);
        }
    }
}

// The equivalent linear stiffness re-analysis of the increment. A writer
// whose files cannot be opened (named on the run log by the writer) ends the
// run: the re-analysis would have nowhere to put its matrices.
void ReanalyseForEquivalentStiffness(TavrinCommon& c) {
    Print::IEquivalenStiffnesswriter* const stiffness = Print::IResultWriters::Required(c).OpenEquivalentStiffness();
    if (!stiffness) {
        PileSolution::WriteTwice(c, c.NF14, c.NF16, "(/,' **** The run was stopped by SR/LODLOP')");
        PileSolution::EndRun(c, -1);
        throw Common::FailedanalysisException();
    }
    if (c.NPCAL == 999) c.NPCAL = stiffness->SelectCalibrationPile();
    TAVRI2A(c, c.LVEC, c.INCCNT);
}

// The increments that ended at the iteration limit or were given up by the
// divergence watch, on the run log at the end of the run: their results
// stand short of the answer.
// A vector none of whose increments converged has no equilibrium among its
// results: said on both units, before the capacity report of the listing.
void ReportUnconverged(TavrinCommon& c, const std::vector<std::pair<int, int>>& unconverged,
                       const std::vector<int>& convergedPerVector) {
    if (unconverged.empty()) return;
    fem::common_write write(c);
    write(c.NF16, "(/,' NUMBER OF LOAD INCREMENTS ENDED WITHOUT CONVERGENCE =',i6)"), static_cast<int>(unconverged.size());
    for (const auto& [vector, increment] : unconverged)
        write(c.NF16, "('    LOAD VECTOR',i6,'   LOAD INCREMENT',i6)"), vector, increment;
    write(c.NF16, "(' ')");
    int last = 0;
    for (const auto& [vector, increment] : unconverged) {
        (void)increment;
        const std::size_t v = static_cast<std::size_t>(vector - 1);
        if (vector == last || v >= convergedPerVector.size() || convergedPerVector[v] != 0) continue;
        last = vector;
        PileSolution::WriteTwice(c, c.NF14, c.NF16,
                                 "(/,' LOAD VECTOR',i6,' : NO LOAD INCREMENT CONVERGED; ITS RESULTS ARE THOSE OF THE',"
                                 "' LAST ITERATIONS, NOT AN EQUILIBRIUM')",
                                 vector);
    }
}

// The warning of the divergence watch, on the listing and then on the run
// log, each followed by what the watch saw and what to do.
void WatchWarning(TavrinCommon& c, const LoadLoop::DivergenceWatch& watch, bool ofInteraction) {
    const char* warning = "(/,/,4x,71('-'),/,4x,'** WARNING **  NON CONVERGING ','SOLUTION - PROGRAM CONTROL GIVEN "
                          "TO PRINT',/,19x,'SECTION',/,4x,71('-'),/,/,' ')";
    const bool runaway = watch.sign == LoadLoop::DivergenceWatch::Sign::Runaway;
    const std::string measure = ofInteraction ? "interaction residual" : "largest node change";
    const std::string scale = ofInteraction ? "times its limit" : "times CONV";
    fem::common_write write(c);
    for (int unit : {c.NF14, c.NF16}) {
        write(unit, warning);
        write(unit, "(' **** SR/LODLOP : The divergence watch gave up the increment',/,' LVEC,INC,ITER,MAXIT=',4i5)"),
            c.LVEC, c.INCCNT, c.ITER, c.MAXIT;
        write(unit, "(' Explanation     : In its last',i4,' iterations the ',a)"), watch.scored, Common::Text(measure);
        if (runaway)
            write(unit, "('                   grew by a steady factor of',f8.4,' an iteration, from',/,"
                        "'                  ',1p,e10.3,' to',e10.3,' ',a,', and the number of',/,"
                        "'                   nodes outside the criterion did not fall: a geometric',/,"
                        "'                   series without limit, the displacements run away: a load',/,"
                        "'                   beyond what the pile and the soil can carry, or beyond a',/,"
                        "'                   local peak of the pile''s load-displacement curve (an',/,"
                        "'                   equilibrium may then lie far off), or an axial force',/,"
                        "'                   above buckling.')"),
                watch.lastGrowth, watch.fromChange, watch.lastChange, Common::Text(scale);
        else
            write(unit, "('                   reversed the change before at its place without falling,',/,"
                        "'                   from',1p,e10.3,' to',e10.3,' ',a,', and the number',/,"
                        "'                   of nodes outside the criterion did not fall: the',/,"
                        "'                   iterations swing and do not approach an equilibrium.')"),
                watch.fromChange, watch.lastChange, Common::Text(scale);
        write(unit, "(' Proposed action : Compare the load with what the pile and the soil can carry;',/,"
                    "'                   take smaller increments. MISC(9) = 8 on the increment line',/,"
                    "'                   turns the watch off: the iterations then go on until they',/,"
                    "'                   converge or reach MAXIT.',/,' ')");
    }
}

}  // namespace

void INCHDR(TavrinCommon& c) {
    fem::common_write write(c);
    PAGHDR(c);
    write(c.NF14, "(/,1x,a80)"), c.VECLAB(1);
    write(c.NF14, "(/,1x,a80)"), c.VECLAB(2);
    write(c.NF14, "(/,/,' LOAD INCREMENT NUMBER  =',i5,5x,' MAX ITERATIONS',i11,/,/,' OUTPUT CODE 2',i16,6x,'TOTAL "
                  "LOAD/DISP',f10.3,/,' OUTPUT CODE 3',i16,6x,'INCREMENT',f16.3,/,' TRACE PILE HEAD',i14,6x,'CONVERGENCE "
                  "CRIT',1p,e9.2)"),
        c.NINC, c.MAXIT, c.IPRT2, c.QTOT, c.IPRT3, c.DQTOT, c.NPTRC, c.CONV;
    for (int n = 6; n <= 11; ++n)
        if (c.MISC(static_cast<std::size_t>(n)) != 0) write(c.NF14, "(/,' N,MISC(N)=',5x,2i5)"), n, c.MISC(static_cast<std::size_t>(n));
    if (c.NPTRC != 0)
        write(c.NF14, "(/,/,' TRACE OF COMPUTED INCREMENTAL GLOBAL DISPLACEMENTS AND FORCES AT PILE HEAD',i4,/,/,' IT    DSPX  "
                      "    DSPY      DSPZ',6x,'ROTXX     ROTYY     ROTZZ     FRCX      FRCY      FRCZ      MOMXX     M','MOMYY  "
                      "  MOMZZ   ICONV',/,' ')"),
            c.NPTRC;
}

void HEDTRC(TavrinCommon& c) {
    if (c.NPTRC < 1 || c.NPTRC > c.NPH) return;
    const std::size_t i = static_cast<std::size_t>(c.NPTRC - 1);
    fem::common_write write(c);
    auto w = write(c.NF14, "(i3,1x,1p,3e10.2,9e10.2,i4)");
    w, c.ITER;
    for (double v : c.DSPHDI[i][0]) w, v;
    for (double v : c.FHEAD[i][0]) w, v;
    w, c.ICONV;
}

void LODLOP(TavrinCommon& c, const std::shared_ptr<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>& loads) {
    fem::common_write write(c);
    c.VECNAM.resize(static_cast<std::size_t>(std::max(0, c.NUMVEC)));
    // A name the input gave (TDLOAD of the pile input interface file) is
    // kept; the other vectors are "LC" and their number.
    for (int v = 1; v <= c.NUMVEC; ++v) {
        std::string& name = c.VECNAM[static_cast<std::size_t>(v - 1)];
        if (name.find_first_not_of(" \t") == std::string::npos) name = "LC" + std::to_string(v);
    }
    c.CCMAX.assign(static_cast<std::size_t>(std::max(0, c.NUMVEC)), {});

    int printFlag = 0;
    bool inputError = false;
    bool analysed = false;  // an increment of some load vector was iterated
    std::vector<std::pair<int, int>> unconverged;  // load vector and increment
    std::vector<int> convergedPerVector(static_cast<std::size_t>(std::max(0, c.NUMVEC)), 0);
    for (c.LVEC = 1; c.LVEC <= c.NUMVEC && !inputError; ++c.LVEC) {
        if (c.LVEC == 1) {
            printFlag = c.IUPDAT;
            c.IUPDAT = 0;
        }
        const bool loaded = LOAD(c, printFlag, loads);
        c.QTOTP = 0.0;
        for (c.INCCNT = 1; c.INCCNT <= c.NINCLV; ++c.INCCNT) {
            READSP(c, c.LVEC, c.INCCNT);
            if (c.IERR != 0) {
                inputError = true;
                break;
            }
            if (!loaded) {
                // The vector's further increment lines are read and passed
                // over, so that the next vector starts at its own lines.
                if (c.INCCNT == 1)
                    for (int unit : {c.NF14, c.NF16}) write(unit, "(' EMPTY LOAD CASE SKIPPED')");
                continue;
            }
            CheckTraceRequests(c);
            PRGLOG(c, 7, c.INCCNT, c.IZERO, 0);
            c.DQTOT = c.QTOT - c.QTOTP;
            c.QTOTP = c.QTOT;
            INCHDR(c);
            LoadLoop::IterateIncrement(c);
            analysed = true;
            if (c.ICONV != 0)
                unconverged.emplace_back(c.LVEC, c.INCCNT);
            else
                ++convergedPerVector[static_cast<std::size_t>(c.LVEC - 1)];
            RESINC(c);
            // The re-analysis puts the line loads back with the rest of the
            // nonlinear state, so the later increments keep them.
            if (c.IEQSTF != 0) ReanalyseForEquivalentStiffness(c);
        }
    }
    if (!inputError) {
        c.LVEC = c.NUMVEC;
        if (c.CCHECK != 0 && Print::IResultWriters::UTLWRITER(c)) Summaries(c);
    }
    ReportUnconverged(c, unconverged, convergedPerVector);
    // A run that analysed nothing has no results to show: it ends with an
    // error, not as a normal run.
    if (!inputError && !analysed && c.NUMVEC >= 1) {
        PileSolution::WriteTwice(c, c.NF14, c.NF16,
                                 "(/,' **** SR/LODLOP : NO LOAD VECTOR WAS ANALYSED (EVERY LOAD VECTOR IS EMPTY',"
                                 "' OR HAS NO INCREMENTS)',/,' **** The run was stopped by SR/LODLOP')");
        if (c.IERR == 0) c.IERR = -1;
    }
    if (Print::IAxialCapacityLogger* const logger = Print::IResultWriters::AXCLOGGER(c); c.IREV == 5 && logger)
        logger->WriteReport();
    if (c.SCHUR) c.SCHUR->Finish();
    PRGLOG(c, -1, c.IZERO, c.IZERO, 0);
}

void LoadLoop::StepSampler::Sample(TavrinCommon& c, int p) {
    PileSolution::Pile pile(c, p);
    const double twist = UnitScaled::Scaled(c, UnitScaled::Value::TwistWeight);
    for (int n = 1; n <= pile.nel() + 1; ++n)
        for (int j : {1, 2, 3, 6}) {
            const double step = (pile.dspinc(j, n) - pile.dspitr(j, n)) * (j == 6 ? twist : 1.0);
            if (std::abs(step) > largest_) {
                largest_ = std::abs(step);
                at_ = present_.size();
            }
            present_.push_back(step);
        }
}

void LoadLoop::StepSampler::End(double& change, bool& reversed) {
    change = largest_;
    reversed = previous_.size() == present_.size() && at_ < present_.size() && previous_[at_] * present_[at_] < 0.0;
    previous_.swap(present_);
    present_.clear();
    largest_ = 0.0;
    at_ = 0;
}

void LoadLoop::StartStep(TavrinCommon& c) {
    if (c.DQSTEP == 0.0) return;
    // The load of another vector is another direction: the step starts from
    // none, every spring at its state (its initial or unloading stiffness).
    const double r = c.LVSTEP == c.LVEC ? c.DQTOT / c.DQSTEP : 0.0;
    for (int p = 1; p <= c.NPH; ++p) {
        PileSolution::Pile pile(c, p);
        if (pile.nel() == 0 || c.DSPINC.size() <= pile.i) continue;
        for (auto& node : c.DSPINC[pile.i])
            for (double& u : node) u *= r;
    }
}

void LoadLoop::IterateIncrement(TavrinCommon& c) {
    fem::common_write write(c);
    StartStep(c);
    c.DQSTEP = c.DQTOT;
    c.LVSTEP = c.LVEC;
    if (c.INTER == 0)
        c.ISOLMD = c.IFRC == 0 ? 1 : 3;
    else if (c.MISC(6) == 0)
        c.ISOLMD = 2;
    else
        c.ISOLMD = c.IFRC == 0 ? 4 : 5;
    c.IUPDAT = c.ISOLMD == 1 || c.ISOLMD == 4 ? 1 : 2;
    c.ITER = 0;
    DivergenceWatch watch;
    StepSampler steps;
    InteractionIteration interaction;
    for (;;) {
        ++c.ITER;
        PRGLOG(c, 8, c.INCCNT, c.ITER, 0);
        for (int i = 1; i <= c.NPH; ++i) {
            const std::size_t pi = static_cast<std::size_t>(i - 1);
            if (c.NELPIL[pi] == 0) continue;
            if (c.IREV != 4 && c.NUMPRF != 1 && Str(c.PRFLAB[pi]) != Str(c.CURPRF)) SOILIN(c, i);
            SPRUPD(c, i);
            HEADST(c, i, 1);
        }
        std::swap(c.NFPIL, c.NFPIL2);
        if (c.IDUMMY != 0) DUMHED(c);
        PRGLOG(c, 9, c.INCCNT, c.ITER, 0);
        SOLVER(c);
        PRGLOG(c, 10, c.INCCNT, c.ITER, 0);
        c.ICONV = 0;
        interaction.Before(c);
        // The interface solution moved the heads only: each pile's springs
        // are still those of its head stiffness above.
        for (int i = 1; i <= c.NPH; ++i) {
            if (c.NELPIL[static_cast<std::size_t>(i - 1)] == 0) continue;
            HEADST(c, i, 2, true);
            steps.Sample(c, i);
            PROCSS(c, i);
        }
        interaction.After(c);
        PRGLOG(c, 11, c.ICONV, c.ITER, 0);
        std::swap(c.NFPIL, c.NFPIL2);
        if (c.NPTRC != 0) {
            HEDTRC(c);
            const auto& u = c.DSPHDI[static_cast<std::size_t>(c.NPTRC - 1)][0];
            write(c.NF16, "(/,6x,'DISPL TRACE : ',1p,3e12.3,/,' ')"), u[0], u[1], u[2];
        }
        double change = 0.0;
        bool reversed = false;
        steps.End(change, reversed);
        if (c.ICONV == 0) {
            watch.Converged();
            steps.Restart();
            if (c.ISOLMD <= 3) {
                interaction.CheckStability(c);
                return;
            }
            c.ISOLMD = -c.ISOLMD;
            c.IUPDAT = 2;
            continue;
        }
        if (c.ITER >= c.MAXIT) {
            interaction.ReportUnconverged(c, false);
            return;
        }
        // The watch's measure: the distance from the criterion, of the
        // node changes or of the interaction, whichever is further.
        const double nodes = c.CONV > 0.0 ? change / c.CONV : change;
        const double mixed = interaction.CriterionRatio();
        const bool ofInteraction = mixed > nodes;
        if (watch.GiveUp(c.ICONV, c.ITER, c.MISC(9) != 8, ofInteraction ? mixed : nodes, reversed && !ofInteraction)) {
            WatchWarning(c, watch, ofInteraction);
            interaction.ReportUnconverged(c, true);
            return;
        }
        c.IUPDAT = c.ISOLMD == 2 ? 2 : 0;
    }
}
