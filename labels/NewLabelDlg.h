// cNewLabelDlg: the dialog that starts new mailing labels: the label type
// (one entry per type of the label-type file, sorted by name, then the
// custom-size entry) and the fields the label shows, in order, with the
// field selection dialog's lists and its box 150 (a name before each
// field). The type chosen last is remembered in the program's INI file as
// DefaultLabelType and chosen again next time; a remembered type that is
// gone, or none, chooses the first entry.
#pragma once

#include "layout/FieldSelectDlg.h"

#include <cstdint>
#include <memory>
#include <vector>

class cBaseOwnerDrawListBox;
class cLabelInfo;
class cLabelTypeFile;
class cProfile;

class cNewLabelDlg : public cLayoutFieldDialog {
public:
    enum : uint16_t { kTemplate = 31650, kTypeList = 200 };

    // The types of the label-type file at the path; the remembered type
    // from the profile (none: nothing is remembered).
    cNewLabelDlg(cWindow* parent, cEngineSession* session, const char* typeFile, cProfile* profile);
    ~cNewLabelDlg() override;

    KS_CLASS_IDENTITY(cNewLabelDlg, cLayoutFieldDialog)

    // The custom-size entry (the last) is chosen.
    bool IsCustomChosen() const;
    // The chosen type into the record; false for the custom entry, no
    // choice, or a type the file cannot give.
    bool LoadChosenType(cLabelInfo& record) const;
    // The entries of the type list, in order.
    std::vector<std::string> GetTypeNames() const;
    cBaseOwnerDrawListBox& GetTypeList() const { return *types_; }

    // OK remembers the chosen entry first.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

private:
    void SaveDefaultType();
    cString ChosenText() const;

    std::unique_ptr<cLabelTypeFile> file_;
    cProfile* profile_;
    cBaseOwnerDrawListBox* types_ = nullptr;
    std::vector<std::unique_ptr<cOwnerDrawStrObject>> entries_;
};

// The INI file's section and key of the remembered label type.
inline constexpr char kLabelIniSection[] = "Kestrel";
inline constexpr char kDefaultLabelTypeKey[] = "DefaultLabelType";
