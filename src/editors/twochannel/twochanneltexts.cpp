/*
 * Builds each model's text set once from the strings in its own namespace, in the shared list's
 * order.
 */
#include "editors/twochannel/twochanneltexts.h"

#include "editors/twochannel/zp36500_texts.h"
#include "editors/twochannel/zp6150_texts.h"

namespace pv::twochannel {

const TTwoChannelTexts &twoChannelTexts(TwoChannelModel model)
{
#define PV_ZP36500_TEXT(name, text) zp36500::name,
#define PV_ZP6150_TEXT(name, text) zp6150::name,
    static const TTwoChannelTexts Zp36500{PV_TWOCHANNEL_TEXTS(PV_ZP36500_TEXT) & zp36500::rsgruppenmeldu,
                                         &zp36500::rsbeialarm};
    // The ZP6150 has no group-message texts, so both pointers are null.
    static const TTwoChannelTexts Zp6150{PV_TWOCHANNEL_TEXTS(PV_ZP6150_TEXT) nullptr, nullptr};
#undef PV_ZP36500_TEXT
#undef PV_ZP6150_TEXT
    return model == TwoChannelModel::ZP36500 ? Zp36500 : Zp6150;
}

} // namespace pv::twochannel
