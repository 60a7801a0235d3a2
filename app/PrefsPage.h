// The pages of the preferences dialog. A page is the director of the
// controls of its own template, which it builds inside the dialog's page
// area when it is shown and deletes when it is hidden; in between it keeps
// the values in its own copies, so that what was typed on one page
// survives a visit to another. Apply copies the page's values into the
// preferences (and the Database page's start layout into the database).
//
//   cStartupPrefsPage      the network identity, the default directory and
//                          the main window's state at start
//   cApplicationPrefsPage  the length unit, the order of field lists, the
//                          accelerator keys and the default font
//   cDatabasePrefsPage     the default user name and password, and the form
//                          layout the user sees first in the open database
#pragma once

#include "platform/ksscl/Director.h"
#include "platform/ksscl/Font.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cButtonGroup;
class cCheckBox;
class cEditField;
class cListBox;
class cPane;
class cPreferences;
class cPreferencesDialog;
class cPrefsDatabase;

class cPrefsPage : public cDirector {
public:
    cPrefsPage(cPreferencesDialog& dialog, uint16_t templateNumber);
    ~cPrefsPage() override;

    KS_CLASS_IDENTITY(cPrefsPage, cDirector)

    // The page's values into the preferences; 0.
    virtual uint16_t Apply(cPreferences& preferences);
    // Builds the controls and shows the page's values in them.
    virtual void ShowPage();
    // Reads the controls back and deletes them.
    virtual void HidePage();

    // Builds the page's controls in a pane of the page area (under the
    // wait cursor); a failure leaves no pane and passes on.
    void CreatePane();
    void DestroyPane();
    cPane* GetPane() const { return pane_; }
    uint16_t GetTemplateNumber() const { return templateNumber_; }
    cPreferencesDialog& GetDialog() const { return dialog_; }
    // The dialog's window: the page answers as its dialog does.
    cWindow* GetOwner() const override;

protected:
    // The control of the page with the id and kind; throws
    // cWindowCreationException when the template lacks it.
    template <class Control>
    Control& Find(uint16_t id) const;

private:
    cPreferencesDialog& dialog_;
    uint16_t templateNumber_;
    cPane* pane_ = nullptr;
};

class cStartupPrefsPage : public cPrefsPage {
public:
    // `database` is none without an open database.
    cStartupPrefsPage(cPreferencesDialog& dialog, cPreferences& preferences, uint16_t templateNumber,
                      cPrefsDatabase* database);

    KS_CLASS_IDENTITY(cStartupPrefsPage, cPrefsPage)

    // With a database open, a new network identity is announced first: the
    // open database keeps the identity it was opened with.
    uint16_t Apply(cPreferences& preferences) override;
    void ShowPage() override;
    void HidePage() override;

    const cString& GetNetworkId() const { return networkId_; }
    const cString& GetDefaultPath() const { return defaultPath_; }

private:
    cPrefsDatabase* database_;
    cString networkId_;
    cString defaultPath_;
    int16_t maximizeOnStartup_;
    int16_t showStatusBar_;
};

class cApplicationPrefsPage : public cPrefsPage {
public:
    cApplicationPrefsPage(cPreferencesDialog& dialog, cPreferences& preferences, uint16_t templateNumber);

    KS_CLASS_IDENTITY(cApplicationPrefsPage, cPrefsPage)

    uint16_t Apply(cPreferences& preferences) override;
    void ShowPage() override;
    void HidePage() override;
    // A click on a unit, an order or the accelerator box reads the
    // controls; the font button chooses the font.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    // The font dialog on the page's font, with its Help button only.
    virtual void ChooseDefaultFont();
    virtual void LoadControls();
    virtual void ReadControls();

    const cFont& GetFont() const { return font_; }
    int16_t GetUnits() const { return units_; }
    int16_t GetFieldSortOrder() const { return fieldSortOrder_; }
    int16_t GetDosAccelerators() const { return dosAccelerators_; }

private:
    // Off while the controls are being set, so the clicks that setting
    // them delivers read nothing back.
    bool controlsReady_ = true;
    cFont font_;
    int16_t fieldSortOrder_;
    int16_t units_;
    int16_t dosAccelerators_;
};

class cDatabasePrefsPage : public cPrefsPage {
public:
    // With a database, the user's start layout is read now (entry 0 counts
    // as the layout with entry number 1); a failure passes on.
    cDatabasePrefsPage(cPreferencesDialog& dialog, cPreferences& preferences, cPrefsDatabase* database,
                       uint16_t templateNumber);

    KS_CLASS_IDENTITY(cDatabasePrefsPage, cPrefsPage)

    // The user name and password into the preferences; with a database,
    // the start layout into the logged-in user's entry.
    uint16_t Apply(cPreferences& preferences) override;
    void ShowPage() override;
    void HidePage() override;
    // A choice in the layout list becomes the start layout.
    void OnListNotify(cView* list) override;

    // The layout list and its label: filled with a database, else disabled.
    virtual void EnableDatabasePart(uint16_t enable);
    virtual void FillLayoutList();

    const cString& GetUserId() const { return userId_; }
    uint16_t GetLayoutNumber() const { return layoutNumber_; }

private:
    cPrefsDatabase* database_;
    cShortString userId_;
    cShortString password_;
    uint16_t layoutNumber_ = 0;
};
