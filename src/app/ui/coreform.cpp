#include "app/ui/coreform.h"

namespace pv {

TCoreForm::TCoreForm(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent)
{
    Q_UNUSED(arguments);
    setObjectName(QStringLiteral("CoreForm"));
    resize(600, 400);
}

TCoreForm::~TCoreForm() = default;

} // namespace pv
