/*
 * Holds two fixed analysis inputs as vectors of text lines, one for each input revision the tests
 * read. Each element is one input line without its newline. The trailing comments give its 1-based
 * line number, which the tests use to point at a line, so adding or removing an element shifts
 * every later number. Sections open with a heading line after a blank line, and a value line may
 * carry the field's name after the value, padded to a column.
 */
#pragma once
// Analysis inputs for the tests.
#include <string>
#include <vector>

namespace inputtest {

// A revision-5 input touching every section; line k of the vector is line
// k + 1 of the temporary input.
inline std::vector<std::string> Rev5() {
    return {
        "Title of the test run",                                       // 1
        "TAVRIN Version: 2009-09-01",                                  // 2
        "",                                                            // 3
        " CONTROL SECTION",                                            // 4
        "2.0                         FRCFAC",                          // 5
        "0.5                         LENFAC",                          // 6
        "6                           NPH",                             // 7
        "4                           NLPH",                            // 8
        "11                          JACK",                            // 9
        "0                           LOAPIL",                          // 10
        "2                           NUMVEC",                          // 11
        "12                          ISTART",                          // 12
        "1                           ISECM",                           // 13
        "2                           NURCHK",                          // 14
        "3                           IPRT1",                           // 15
        "7                           JECHO",                           // 16
        "1 0 10 20 30                MISC",                            // 17
        "",                                                            // 18
        " MATRIX INTERFACE FILE",                                      // 19
        "  PLAT  ",                                                    // 20
        "   ",                                                         // 21
        "FORMATTED",                                                   // 22
        "",                                                            // 23
        " POSITION",                                                   // 24
        "0.0",                                                         // 25
        "0.0",                                                         // 26
        "1.0",                                                         // 27
        "2.0",                                                         // 28
        "3.0",                                                         // 29
        "0 1 0",                                                       // 30
        "-1 0 0",                                                      // 31
        "0 0 1",                                                       // 32
        "",                                                            // 33
        " INTERACTION AND PILE SCOUR",                                 // 34
        "1                           INTER",                           // 35
        "100.0                       DISTIN",                          // 36
        " NP1 NP2 LABEL SCOUR P T Q",                                  // 37
        "1 3 'SAND' -25.0 1.0 1.0 1.0",                                // 38
        "4 6 'CLAY' -30.0 0.8 1.0 1.0",                                // 39
        "",                                                            // 40
        " POINT FORCES",                                               // 41
        "2",                                                           // 42
        " N X Y Z FX FY FZ",                                           // 43
        "1 1.0 2.0 3.0 10.0 20.0 30.0",                                // 44
        "2 4.0 5.0 -100.0 40.0 50.0 60.0",                             // 45
        "",                                                            // 46
        "                           CODE CHECK PARAMETERS SECTION",    // 47
        "1.7 0.9 1.0 1.1 1.2 1.3 2.9 -5.0",                            // 48
        "",                                                            // 49
        " LOAD APPLICATION SECTION",                                   // 50
        "0.1 0.2 0.3",                                                 // 51
        " N NUMINC KEEP F1 F2 F3",                                     // 52
        "1 2 0 1.0 0.5 0.25",                                          // 53
        "2 1 1 2.0 1.0 0.0",                                           // 54
        " VEC INC MAXIT ...",                                          // 55
        "1 1 50 0 0 0 0.5 0.002 0 0 0 0 0 300 7",                      // 56
        "1 2 20 1 2 3 1.0 0.0 1 2 3 4 5 99 0",                         // 57
        "2 1 500 0 0 6 1.0 0.01 0 0 0 0 0 99900",                      // 58
        "  0",                                                         // 59 (continuation of 58)
    };
}

// A revision-4 input without angles and cosines and without code checks.
inline std::vector<std::string> Rev4() {
    // Compared with Rev5, it lacks the version line, the code-check section and the labels after
    // values. Its control section carries LAYER and NSDSP but no NURCHK, and its scour rows hold
    // only NP1, NP2 and scour. The eight position values share one source line yet remain eight
    // elements, so the numbering still runs 25-32. With a point-force count of 0 the line after
    // the heading is a placeholder, and the single increment row has fourteen fields with none
    // carried over.
    return {
        "Revision four run",  // 1
        "",                   // 2
        " CONTROL SECTION",   // 3
        "0",                  // 4  FRCFAC 0 -> 1
        "-2",                 // 5  LENFAC -2 -> 1
        "3",                  // 6  NPH
        "0",                  // 7  NLPH
        "5.4",                // 8  JACK -> 5: error; replaced in the tests that pass
        "1",                  // 9  LOAPIL
        "12",                 // 10 LAYER
        "2",                  // 11 NSDSP
        "1",                  // 12 NUMVEC
        "0",                  // 13 ISTART
        "0",                  // 14 ISECM
        "0",                  // 15 IPRT1
        "-3",                 // 16 JECHO
        "0 0 0 0 0",          // 17 MISC
        "",                   // 18
        " MATRIX FILE",       // 19
        "",                   // 20
        "",                   // 21
        "",                   // 22
        "",                   // 23
        " POSITION",          // 24
        "0", "0", "0", "0", "0", "0 0 0", "0 0 0", "0 0 0",  // 25-32
        "",                   // 33
        " SCOUR",             // 34
        "0",                  // 35 INTER
        "10",                 // 36
        " NP1 NP2 SCOUR",     // 37
        "1 2 -25.0",          // 38
        "3 3 -20.0",          // 39
        "",                   // 40
        " POINT FORCES",      // 41
        "0",                  // 42
        " none",              // 43
        "",                   // 44
        " LOAD APPLICATION",  // 45
        "0 0 0",              // 46
        " N NUMINC",          // 47
        "1 1 0 1 1 1",        // 48
        " INCREMENTS",        // 49
        "1 1 10 0 0 0 1.0 0.01 0 0 0 0 0 0",  // 50
    };
}

}  // namespace inputtest
