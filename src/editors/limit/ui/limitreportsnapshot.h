#pragma once
// What the limit-value controls display, taken into a report snapshot: the
// controls every model shares, and each model's own. A model's ReportSnapshot
// calls the shared one and its own.

#include "editors/frame/ui/reportpicture.h"
#include "editors/limit/limitreport.h"

#include <QVariant>

class QLabel;
class QPixmap;

namespace pv {

class TLimitSettingsControls;
class TZV58300Controls;
class TZV585700Controls;

void takeReportTexts(const TLimitSettingsControls &c, limit::TLimitReportSnapshot &s);
void takeReportTexts(const TZV58300Controls &c, limit::TLimitReportSnapshot &s);
void takeReportTexts(const TZV585700Controls &c, limit::TLimitReportSnapshot &s);

} // namespace pv
