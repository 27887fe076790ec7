/*
 * Builds every window once, in a fixed order, and owns them until the Forms object is destroyed.
 */
#include "Forms.h"

#include "About.h"
#include "BackupRestore.h"
#include "CheckCollection.h"
#include "Contact.h"
#include "ExportInfoTxtToCSV.h"
#include "Favourite.h"
#include "HTMLRequestName.h"
#include "HTML_Page_Creator.h"
#include "Main.h"
#include "MakePortableDlg.h"
#include "ManageFavourite.h"
#include "ManageInfoText.h"
#include "ReaderViewer.h"
#include "Thankyou.h"
#include "WebUpdate.h"
#include "WhatIsNewInUpdate.h"

namespace Cinvara {

namespace {

// Hands ownership to forms.owned and returns a plain pointer for the named member; the window's
// constructor already runs with forms, so it sees only the windows created before it.
template <typename T>
T* create(Forms& forms, const Services& services)
{
    auto window = std::make_unique<T>(forms, services);
    T* raw = window.get();
    forms.owned.push_back(std::move(window));
    return raw;
}

} // namespace

Forms::~Forms()
{
    // Popping from the back destroys windows in reverse creation order, Form1 last.
    while (!owned.empty())
        owned.pop_back();
}

std::unique_ptr<Forms> createAllWindows(const Services& services)
{
    auto forms = std::make_unique<Forms>();
    Forms& f = *forms;
    // Each window's creation handler runs during its creation, in this order.
    f.Form1 = create<TForm1>(f, services);
    f.AboutBox = create<TAboutBox>(f, services);
    f.Form2 = create<TForm2>(f, services);
    f.Form3 = create<TForm3>(f, services);
    f.Form4 = create<TForm4>(f, services);
    f.Form5 = create<TForm5>(f, services);
    f.Form6 = create<TForm6>(f, services);
    f.Form7 = create<TForm7>(f, services);
    f.Form8 = create<TForm8>(f, services);
    f.Form9 = create<TForm9>(f, services);
    f.Form10 = create<TForm10>(f, services);
    f.Form12 = create<TForm12>(f, services);
    f.Form13 = create<TForm13>(f, services);
    f.Form15 = create<TForm15>(f, services);
    f.Form16 = create<TForm16>(f, services);
    f.Form17 = create<TForm17>(f, services);
    // Portable mode, when the settings ask for it at every start, once every window it changes exists.
    if (f.Form9->startsInPortableMode())
        f.Form9->Button1Click();
    return forms;
}

} // namespace Cinvara
