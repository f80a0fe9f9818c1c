#pragma once
// The texts of the four ZK73300-family windows. Each window has a unit of its
// own ("zk73300" ... "zk73900") with the same strings, so each carries one
// instance of this set, named after its unit.

#include "common/resourcestring.h"

namespace pv {

struct ZkFamilyTexts {
    explicit ZkFamilyTexts(const char *unit);

    const char *unit;
    // settings
    ResourceString rsanschluss, rskompensation, rs4leiter, rs3leiter, rs2leiter, rsintern, rsaus;
    ResourceString rsminspanne50c, rsausgang, rskennlinie, rssteigend, rsfallend, rsbeifehler;
    ResourceString rssensortyp, rsmessbereich, rsbis, rsdieseeinstel, rstemp, rscausgang;
    // menus and buttons
    ResourceString rsmessstellennummer, rsdatei, rsoeffnen, rsspeichern, rsspeichernunter;
    ResourceString rsexportalspdf, rsdrucken, rszurueck, rsgeraet, rsausdemgeraetladen;
    ResourceString rsimgeraetspeichern, rsdiagnose, rssimulation, rseinstellungen, rsdeutsch;
    ResourceString rsenglish, rshilfe, rshilfethemen, rszurwebsite, rsueberparvisto;
    ResourceString rsdateioeffnen, rsdatensatzspeichern;
    // device transfer
    ResourceString rsgertedatenlesen, rseinstellungenindasge, rsdiedipschalt;
};

inline const ZkFamilyTexts zk73300Texts{"zk73300"};
inline const ZkFamilyTexts zk73500Texts{"zk73500"};
inline const ZkFamilyTexts zk73700Texts{"zk73700"};
inline const ZkFamilyTexts zk73900Texts{"zk73900"};

} // namespace pv
