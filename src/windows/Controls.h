#pragma once

#include "HintBar.h"

#include <QPushButton>
#include <QString>

namespace Cinvara {

// Gives a control the name every other window and the tests find it by.
template <typename T>
T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

inline QPushButton* makeButton(const QString& name, const QString& caption, const QString& hint, bool enabled = true)
{
    auto* b = named(new QPushButton(caption), name);
    setHint(b, hint);
    b->setEnabled(enabled);
    return b;
}

} // namespace Cinvara
