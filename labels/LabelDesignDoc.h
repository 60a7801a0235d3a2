// cLabelDesignDoc: the label designer, the data document of the label
// manager. It is the form designer on a surface of one label's size and
// shape (cLabelPanorama), designing the label definition's layout, with
// the label commands: the label size, options and types dialogs, the slide
// settings of the selection, the slide markers shown or hidden, and the
// format of the selected fields of one field type at a time. Its
// field tool offers every database field, also those already on the label
// (a label may show a field twice). Printing, page setup and saving act on
// the whole label run and go to the manager; the designer has no layout of
// its own to name, save or delete, and closing it asks nothing (the
// manager keeps the definition). It has its own menus, keys and tool bar,
// and renders the label's outline for the clipboard.
#pragma once

#include "layout/DesignDoc.h"

#include <cstdint>
#include <string>
#include <vector>

class cDisplayField;
class cLabelPanorama;
class cSavedLabel;
struct cLabelPrintSettings;

class cLabelDesignDoc : public cDesignDoc {
public:
    // Under the manager, which gets the print and save commands.
    cLabelDesignDoc(cMeridianDoc* manager, cEngineSession* session, std::string typeFile);
    ~cLabelDesignDoc() override;

    KS_CLASS_IDENTITY(cLabelDesignDoc, cDesignDoc)

    // The definition designed and the print settings of its runs; both stay
    // the manager's.
    void SetLabelDefinition(cSavedLabel* label);
    void SetPrintSettings(cLabelPrintSettings* settings) { settings_ = settings; }
    cSavedLabel* GetLabelDefinition() const { return label_; }
    // The definition's layout is designed, on a surface of its label.
    void RefreshFromLabel();

    uint16_t OpenDocument() override { return 1; }
    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    // Ends editing in place and agrees.
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    uint16_t QuerySaveChanges(uint16_t) override { return 1; }
    uint16_t SaveLayout() override;
    uint16_t SaveLayoutAs() override;
    void GetNameString(cString& name) const override;
    cPrinterInfo* GetPrinterInfo() const override;
    uint32_t GetHelpContext() override;
    uint16_t IsFormDesigner() override { return 0; }
    // Its own tool bar, keys and menus.
    uint16_t GetToolBarSet() override;
    uint16_t GetAcceleratorId() override;
    cMenuManager* UpdateMenus(cMenuManager* menus) override;
    // Format kRenderLabelOutline: the label's outline; others as the
    // designer's.
    uint16_t RenderClipboardFormat(uint16_t format, HGLOBAL handle) override;

    // ---- The label commands (each 1 when the dialog ended with OK) ------------

    uint16_t RunLabelSizeDialog();
    uint16_t RunLabelOptionsDialog();
    uint16_t RunLabelTypeManager();
    uint16_t RunSlideDialog();
    void ShowSlideMarkers(bool shown);
    bool AreSlideMarkersShown() const;
    // The format dialog of the field types (one type bit, or
    // kOtherFieldTypes) on the first selected field of them; on OK every
    // selected field of those types takes its format. 1 after OK.
    uint16_t FormatSelectedFields(uint16_t types);
    // Buttons and display fields that show no database field go, with one
    // warning; a field shown twice stays. Answers how many went.
    size_t RemoveInvalidFields(cGraphicList& list);

    cLabelPanorama* GetLabelSurface() const { return surface_; }

protected:
    cDesignPanorama* MakeSurface(cWindow& window, const cRect& frame) override;
    // Every field is offered, also those on the label already.
    const cGraphicList* FieldsPlacedOnce() const override { return nullptr; }

private:
    void Modified();
    // The selected display fields of the types, in selection order.
    std::vector<cDisplayField*> SelectedFieldsOf(uint16_t types) const;

    cMeridianDoc* manager_;
    std::string typeFile_;
    cSavedLabel* label_ = nullptr;
    cLabelPrintSettings* settings_ = nullptr;
    cLabelPanorama* surface_ = nullptr;
};
