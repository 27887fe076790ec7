#pragma once

#include "ProgramState.h"
#include "Prompts.h"

#include <memory>
#include <vector>

class QWidget;

namespace Cinvara {

struct Services;
class TForm1;
class TAboutBox;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm12;
class TForm13;
class TForm15;
class TForm16;
class TForm17;

// Every window of the program, created once at start and kept until exit, and the state they share.
// A window performs another's clicks and hands it lists through its named methods, never through its
// controls.
struct Forms
{
    TForm1* Form1 = nullptr;
    TAboutBox* AboutBox = nullptr;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TForm5* Form5 = nullptr;
    TForm6* Form6 = nullptr;
    TForm7* Form7 = nullptr;
    TForm8* Form8 = nullptr;
    TForm9* Form9 = nullptr;
    TForm10* Form10 = nullptr;
    TForm12* Form12 = nullptr;
    TForm13* Form13 = nullptr;
    TForm15* Form15 = nullptr;
    TForm16* Form16 = nullptr;
    TForm17* Form17 = nullptr;

    Forms() = default;
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;
    ~Forms();

    // The open dialog of filtered lists, shared by every loader so each starts where the last one
    // was made.
    FileDialogRequest listFileDialog{QString(), QStringLiteral("List File|*.list"), QStringLiteral("list"), QString(),
                                     QString()};
    ProgramState state;

    std::vector<std::unique_ptr<QWidget>> owned; // in creation order; destroyed in reverse
};

// Creates every window in the program's order, each running its creation handler, then switches to
// the portable folders when the settings ask for it.
std::unique_ptr<Forms> createAllWindows(const Services& services);

} // namespace Cinvara
