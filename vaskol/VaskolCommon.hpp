#pragma once
// VaskolCommon: the one global state of a soil-data generator run. Its
// sections follow the data blocks of the generator: runtime, control and
// unit values, texts, site values and soil types, loads on the seafloor, the
// t-z/Q-z type table, layer codes and modification tables, layer results,
// the curve store, revision-5 main layers, and the pile and the objects the
// run owns. It derives from fem::common, whose unit table carries the open
// units. Every routine of the generator and of its curve routines receives
// it by reference.
#include "common/IMonoPileDataProvider.hpp"
#include "outside/vaskol_exchange/VaskolExchange.hpp"
#include "vaskol/VaskolArrays.hpp"
#include "vaskol/VaskolUnitConverter.hpp"

#include <fem.hpp>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvel::VaskolLibrary::IO {
class VaskolVRXWriter;
}

namespace vaskol {

// Codes of one calculation layer: soil type (revision 5: main-layer number)
// and the p-y, t-z and Q-z method codes.
struct LayerCodes {
    int TYP = 0;
    int PY = 0;
    int TZ = 0;
    int QZ = 0;
};

// Modification records of one (diameter, layer) and their start values.
using PyModRecord = std::array<double, 6>;
using TzModRecord = std::array<double, 5>;
using QzModRecord = std::array<double, 5>;
inline constexpr PyModRecord kPyModStart{1.0, 1.0, 0.0, 1.0, 1.0, 1.0};
inline constexpr TzModRecord kTzModStart{1.0, 1.0, 1.0, 1.0, 1.0};
inline constexpr QzModRecord kQzModStart{1.0, 0.0, 1.0, 1.0, 1.0};

struct VaskolCommon : fem::common {
    // --- Control and unit values (READGE and CONTRL) ---------------------
    double FFACT = 0.0;
    double LFACT = 0.0;
    double GAMWAT = 0.0;
    double ATMPRS = 0.0;
    double ZCYCPY = 0.0;
    double SUSTIF = 0.0;
    double SFTPHI = 0.0;
    double SFSU = 0.0;
    double SFSKF = 0.0;
    double SFSIGT = 0.0;
    Array<double> DIAM;  // NUMDIA pile diameters, strictly increasing
    double ESOL0 = 0.0;
    double ESOL1 = 0.0;
    double SIGREF = 0.0;
    double POSAVR = 0.0;
    double PI = 0.0;
    double EPS = 0.0;
    double YPLAT = 0.0;
    int NF05 = 0;
    int NF18 = 0;  // run log "VASKOL.MLG"
    int NF08 = 8;  // "soil_talmo.fem"
    int NF09 = 9;  // "soil_70.fem"
    int NF10 = 0;
    int NF14 = 0;  // "VASKOL.INP"
    int NF15 = 0;  // temporary input
    int NF16 = 0;  // listing "VASKOL.LIS"
    int NF17 = 0;  // "PILEPLOT.TXT"
    int NUMTYP = 0;
    int NUMTQZ = 0;
    int NUMLAY = 0;
    int NUMDSP = 0;
    int MIDBOT = 0;
    int JPRINT = 0;
    int JECHO = 0;
    int NUMDIA = 0;
    int IERR = 0;
    int NUMLAYM = 0;
    // The line of "VASKOL.INP" that a rejected value stands on (0: none
    // named), and the line of "VASKOL.INP" of each line of the temporary
    // input, for the last-lines report.
    int LINERR = 0;
    std::vector<int> NF15LIN;
    Corvis::Lumo::VaskolExchange::VaskolMultipleSoilProfiles PROFILES;
    int IVERS = 0;
    int MAXTYP = 0;
    int MAXTQZ = 0;
    int MAXLAY = 0;
    int MAXDSP = 0;
    int MAXDIA = 0;
    int MAXFRC = 0;
    int MAXPTS = 0;

    // --- Texts ----------------------------------------------------------
    std::string TITLE = std::string(80, '\0');
    std::string TXTBUF = std::string(640, '\0');
    std::string BORLAB = std::string(10, '\0');
    Array<std::string> METHOD{500, std::string(6, '\0')};  // method name per main layer
    std::string PPHEAD = std::string(80, '\0');

    // --- Site values and soil types (READGE, READG2) --------------------
    double ZSEA = 0.0;
    double SCRGEN = 0.0;
    double SCRLOC = 0.0;
    double SLOPE = 0.0;  // degrees
    double ZGAMP = 0.0;
    double GAMPWP = 0.0;
    Array<double> GAMTOT, PHI, SU0, SU100, EPS50, OCR, APIJ;  // per soil type
    Array<int> IOPEN;
    Array<double> TRESMX, TZZRES;
    Array<double> DSPZ, DSPX, DSPY, DSPZZ, DSPHOL;  // NUMDSP given soil displacement points

    // --- Loads on the seafloor (READG2) --------------------------------
    double SIGSUR = 0.0;
    double SIGEMB = 0.0;
    double AEMB = 0.0;
    double BEMB = 0.0;
    double SIGCIR = 0.0;
    double RCIRC = 0.0;
    Array<double> FRCP, FRCR;  // NUMFRC + 1 entries
    int NUMFRC = 0;

    // --- t-z/Q-z type table (READG2) ------------------------------------
    double ZONINF = 0.0;
    double RFTZ = 0.0;
    Array<double> ZTQZ, TCMP, TTNS, G0SOIL, TZDRAT, SIGTIP, POIS, QZDRAT;

    // --- Layer codes, bottoms and modification tables -------------------
    Array<LayerCodes> LAYCOD;  // list, one per calculation layer
    Array<double> ZBOTM;       // list, bottom level per calculation layer
    Array2<PyModRecord> PYMOD;  // (diameter, layer)
    Array2<TzModRecord> TZMOD;
    Array2<QzModRecord> QZMOD;

    // --- Layer results (BUILD, BUILD5) ----------------------------------
    Array<double> ZLAY;  // list, curve level per calculation layer
    Array<double> SIGZRES, PHIR, SURED, GAMEFF, DEPTH, DSIGZ;
    Array<double> SUCLAY, DPCLAY, ZLCLAY;  // clay layer list, NCLAY entries used
    Array<double> R5GMOD;
    int NCLAY = 0;

    // --- Curve store: counts and origins (diameter, layer), points
    //     (point, diameter, layer) ---------------------------------------
    Array2<int> NPY, IPY0, NTZ, ITZ0, NQZ, IQZ0;
    Array3<double> PYP, PYDSP, TZT, TZDSP, QZQ, QZDSP;

    // --- Revision-5 main layers (NUMLAYM entries) ------------------------
    Array<double> ZMAIN, GAMTM, QCTOP, QCBOT, PHIM, DRM, SUTOP, SUBOT, PLIM, EPSC, APIJM, SUBGRK;
    Array<double> TCMPT, TCMPB, TTNST, TTNSB, SIGTT, SIGTB, GOFAC, TRTMX, TZZRM;
    Array<int> NSUB, PYM, TZM, QZM, ICRACK;
    Array2<double> BKMPAR;  // (main layer, 1..5)
    Array<double> R5ZLAY, R5SIGZ, R5SU, R5DELF, R5PLI, R5CPT, R5CPTA, R5PHI, R5DR, R5OCR, R5ST, R5TAUC, R5TAUT,
        R5QTIP, R5POIS;  // NUMLAY entries

    // --- Pile and objects -----------------------------------------------
    int NUMPIL = 0;
    int NPNOD = 0;
    int MATPIL = 0;
    int NOW = 0;
    double DIAMP = 0.0;
    double WALL = 0.0;
    double ZTIP = 0.0;
    Array<double> ZPNOD;
    std::shared_ptr<Corvel::VaskolLibrary::IO::VaskolVRXWriter> VRXWRITER;
    std::shared_ptr<Corvel::VaskolLibrary::IO::VaskolUnitConverter> CONVERTER;
    std::shared_ptr<Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider> MONOPILE;
    // The USFOS soil ids and material numbers written so far in the run,
    // each with the profile that wrote it.
    std::map<int, int> USFOSSOILS, USFOSMATS;
    // The USFOS soil files of a profile could not be written (more material
    // places than they take, a material number given twice or by an
    // earlier profile): those two files are not written, the soil data file
    // is.
    bool USFOSNOTWRITTEN = false;

    VaskolCommon() = default;
    ~VaskolCommon();
    VaskolCommon(const VaskolCommon&) = delete;
    VaskolCommon& operator=(const VaskolCommon&) = delete;
};

// Sizing of the profile's arrays, each replaced by a zero-filled one.
// The main-layer arrays to NUMLAYM.
void SizeMainLayerArrays(VaskolCommon& cmn);
// The t-z/Q-z type table to `rows` rows.
void SizeTzQzTable(VaskolCommon& cmn, int rows);
// The per-soil-type arrays to `types` entries.
void SizeSoilTypeArrays(VaskolCommon& cmn, int types);
// The given-displacement arrays to NUMDSP.
void SizeDisplacementArrays(VaskolCommon& cmn);
// FRCP and FRCR to NUMFRC + 1.
void SizePointLoads(VaskolCommon& cmn);
// After the layers are known: the revision-5 layer values and the layer
// results (all but ZLAY) to NUMLAY, the curve store to NUMDIA x NUMLAY (counts
// 0, origins 15, 29 zero points) and the modification tables to their start
// records.
void SizeLayerArrays(VaskolCommon& cmn);

// The first n characters of a text as an output item of the runtime.
inline fem::str_cref Field(const std::string& s, std::size_t n) {
    return fem::str_cref(s.data(), static_cast<int>(std::min(n, s.size())));
}

}  // namespace vaskol
