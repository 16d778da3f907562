#pragma once
// PAGHDR: page eject of the listing NF14. The first call writes the title
// page; every call starts a new page with the header line (program version,
// time of the last progress call, run title, page number).
struct TavrinCommon;

void PAGHDR(TavrinCommon& cmn);
