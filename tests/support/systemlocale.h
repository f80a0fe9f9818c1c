#pragma once
// Pretends the user's regional settings for the length of a test and puts the
// real ones back afterwards. Windows made inside the scope show their spin
// boxes in the pretended format too.

#include "common/utils.h"

#include <QLocale>

namespace pvtest {

class PretendSystem {
public:
    explicit PretendSystem(const QLocale &locale) : m_saved(pv::SystemLocale()) { pv::SetSystemLocale(locale); }
    explicit PretendSystem(const char *name) : PretendSystem(QLocale(QString::fromLatin1(name))) {}
    ~PretendSystem() { pv::SetSystemLocale(m_saved); }
    PretendSystem(const PretendSystem &) = delete;
    PretendSystem &operator=(const PretendSystem &) = delete;

private:
    QLocale m_saved;
};

} // namespace pvtest
