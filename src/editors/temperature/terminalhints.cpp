/*
 * Maps a terminal number to its hint, built from the temperature editor's translated frame texts.
 */
#include "editors/temperature/terminalhints.h"

#include "editors/temperature/frametexts.h"

namespace pv {

QString terminalHint(int terminal)
{
    using namespace tempeditor;
    const ResourceString *text = nullptr;
    switch (terminal) {
    case 8: text = &rshilfsenergieminus; break;
    case 7: text = &rshilfsenergieplus; break;
    case 6: text = &rsausgangminus; break;
    case 5: text = &rsausgangplus; break;
    // Terminals 1 to 4 share the input text, so 3 gives "(3) " followed by that text.
    case 1: case 2: case 3: case 4: text = &rseingang; break;
    default: return {};
    }
    return QStringLiteral("(%1) ").arg(terminal) + text->text();
}

} // namespace pv
