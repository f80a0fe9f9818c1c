#pragma once
// Finding the drawing steps of a printed report's layout.

#include "common/reportprint.h"

namespace pvtest {

// The steps of one kind, in drawing order.
inline QList<pv::TPrintOp> printOpsOf(const QList<pv::TPrintOp> &ops, pv::TPrintOp::Kind kind)
{
    QList<pv::TPrintOp> out;
    for (const pv::TPrintOp &op : ops)
        if (op.kind == kind)
            out.append(op);
    return out;
}

// The first text step drawing exactly this text; nullptr when there is none.
inline const pv::TPrintOp *findTextOp(const QList<pv::TPrintOp> &ops, const QString &text)
{
    for (const pv::TPrintOp &op : ops)
        if (op.kind == pv::TPrintOp::Text && op.text == text)
            return &op;
    return nullptr;
}

} // namespace pvtest
