#pragma once

#include <QWidget>

class QBoxLayout;
class QLabel;

namespace Cinvara {

struct Forms;
struct Services;
class HintPanel;

// What every window of the program shares: its caption, the registry of the other windows and their
// shared state (windows perform each other's clicks and call each other's named methods) and the
// platform services.
// Closing a window other than the main one only hides it; it lives until the program ends.
class FormBase : public QWidget
{
    Q_OBJECT
public:
    FormBase(Forms& forms, const Services& services, const QString& caption, const QString& name);

    // The main window; the others are its secondary windows.
    bool isMainWindow() const;

protected:
    // Adds the bottom hint bar "Panel2" to layout.
    HintPanel* addHintBar(QBoxLayout* layout);
    // Makes indicator show the portable mode now and whenever it changes.
    void followPortableMode(QLabel* indicator);

    Forms& m_forms;
    const Services& m_services;
};

} // namespace Cinvara
