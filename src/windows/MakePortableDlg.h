#pragma once

#include "FormBase.h"

class QCheckBox;
class QLineEdit;

namespace Cinvara {

// "Make Cinvara Portable". For now it holds the start-up option and switches portable mode off.
class TForm9 : public FormBase
{
    Q_OBJECT
public:
    TForm9(Forms& forms, const Services& services);

    void FormCreate();
    void Button2Click(); // Use Fixed Path

    // "Always use portable path at startup of Cinvara", as the Options tab saves it.
    bool startsInPortableMode() const;
    QString movieFolder() const;
    QString albumFolder() const;

    QLineEdit* Edit1 = nullptr; // application folder
    QLineEdit* Edit2 = nullptr; // Movie folder
    QLineEdit* Edit3 = nullptr; // Album folder
    QCheckBox* CheckBox1 = nullptr; // "Always use portable path at startup of Cinvara"
};

} // namespace Cinvara
