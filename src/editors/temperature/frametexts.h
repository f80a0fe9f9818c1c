#pragma once
// Texts of the temperature editors' shared frame: the parameter-file messages,
// the two questions and the frame's menu and button captions. Unit "tempeditor";
// the frame translates it together with the model's own unit.

#include "common/resourcestring.h"

namespace pv::tempeditor {

inline constexpr const char *Unit = "tempeditor";

// Parameter-file messages.

} // namespace pv::tempeditor

namespace pv::tempeditor {

// Terminal hints of the device picture.
inline const ResourceString rshilfsenergieminus{Unit, "rshilfsenergieminus", "Hilfsenergie -"};
inline const ResourceString rshilfsenergieplus{Unit, "rshilfsenergieplus", "Hilfsenergie +"};
inline const ResourceString rsausgangminus{Unit, "rsausgangminus", "Ausgang -"};
inline const ResourceString rsausgangplus{Unit, "rsausgangplus", "Ausgang +"};
inline const ResourceString rseingang{Unit, "rseingang", "Eingang"};

} // namespace pv::tempeditor

namespace pv::tempeditor {

// The two questions of the frame and the question box's buttons.

} // namespace pv::tempeditor
