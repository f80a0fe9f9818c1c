#pragma once
// Records for the two-channel tests whose every field holds a value of its
// own, set through the field dictionary so no field is forgotten.

#include "editors/twochannel/twochanneldefaults.h"

#include <type_traits>
#include <variant>

namespace pvtest {

using namespace pv::twochannel;

// Every dictionary field of mode's defaults given a value from its entry
// number, so that a read of it gives it back whole: flag and code fields
// stay below 256 (the device keeps one byte of them), range, scaling,
// alarm and clipping codes come from their tables, limits and hystereses stay
// within the page's edits, routing entries are routing numbers; the ZP36500
// keeps its unused DO3 bits.
inline TModeParameterSet distinctiveRecord(const TTwoChannelTraits &t, int mode)
{
    TModeParameterSet r = modeDefaults(t, mode);
    for (int n = 0; n < ParameterDictionarySize; ++n) {
        const TParameterDictionaryEntry &e = ParameterDictionary()[size_t(n)];
        if (!e.Field || (n == 127 && t.FaultRegisters < 4))
            continue;
        std::visit(
            [n](auto p) {
                using T = std::remove_pointer_t<decltype(p)>;
                if constexpr (std::is_same_v<decltype(p), std::monostate>)
                    return;
                else if constexpr (std::is_same_v<T, int16_t>)
                    *p = int16_t(-100 * n);
                else if constexpr (std::is_same_v<T, uint16_t>)
                    *p = uint16_t(n + 1);
                else if constexpr (std::is_same_v<T, float>)
                    *p = float(n) + 0.25f;
                else if constexpr (std::is_same_v<T, std::array<float, 5>>)
                    for (size_t k = 0; k < p->size(); ++k)
                        (*p)[k] = float(n) * 0.5f - float(k);
                else if constexpr (std::is_same_v<T, std::array<TPercentPoint, 21>>)
                    for (size_t k = 0; k < p->size(); ++k)
                        (*p)[k] = {int16_t(n * 100 + int(k)), int16_t(-n * 100 - int(k))};
                else if constexpr (std::is_same_v<T, TRouting>)
                    for (size_t k = 0; k < p->size(); ++k)
                        (*p)[k] = uint8_t((n + k) % 32);
                else if constexpr (std::is_same_v<T, TDataSetName>)
                    *p = fixedText<10>(QStringLiteral("SET-%1").arg(n));
            },
            e.Field(r));
    }
    r.ParameterIds = {3, 255, 130, 12, 255};
    const auto codes = [](TPortParameters &p, uint16_t mode, uint16_t scale) {
        p.Mode = mode;
        p.Scale = scale;
    };
    codes(r.AI1, 1, 1);
    codes(r.AI2, 257, 2);
    codes(r.AO1, 3, 3);
    codes(r.AO2, 768, 4);
    for (TInputPort *in : {&r.AI1, &r.AI2}) {
        in->HysteresisLo = int16_t(-in->HysteresisLo);
        in->LimitHi = int16_t(-in->LimitHi);
        in->HysteresisHi = int16_t(-in->HysteresisHi);
    }
    r.AI1.Alarm = 1;
    r.AI1.Fault = 0;
    r.AI2.Alarm = 0;
    r.AI2.Fault = 1;
    r.AO1.Clipping = 1;
    r.AO2.Clipping = 2;
    return r;
}

} // namespace pvtest
