// cLabelPrintDoc: the print document of a label run. The print manager (or
// a print preview) drives it through the document tree's print operations:
// BeginPrinting checks that labels fit and that the start position lies on
// the sheet, GetPageCount answers one page across and the sheets down, and
// PrintPage draws a sheet's labels in fill order from the start position,
// each record `copies` times, the content coming from a cLabelContent. A
// preview's pages show the label outlines too.
//
// The labels keep their place on the paper: they are laid out inside the
// page margins, and where the printer cannot print that near the edge the
// origin the print manager gives is moved back by the difference.
//
// After a real print (not a preview, nor a run refused before it printed)
// the print settings start at label 1 again, so that the next run begins on
// a fresh sheet.
#pragma once

#include "documents/MeridianDoc.h"
#include "labels/LabelSheet.h"

#include <cstdint>
#include <memory>

class cLabelContent;
class cLabelGeometry;
class cPrinterInfo;
struct cLabelPrintSettings;

class cLabelPrintDoc : public cMeridianDoc {
public:
    cLabelPrintDoc(cDatabaseDocBase* database, const cLabelGeometry& geometry, cLabelPrintSettings& settings,
                   cPrinterInfo& printerInfo, cLabelContent& content);
    // The same pages over a content the document keeps and deletes.
    cLabelPrintDoc(cDatabaseDocBase* database, const cLabelGeometry& geometry, cLabelPrintSettings& settings,
                   cPrinterInfo& printerInfo, std::unique_ptr<cLabelContent> content);
    ~cLabelPrintDoc() override;

    KS_CLASS_IDENTITY(cLabelPrintDoc, cMeridianDoc)

    void CloseDocument() override {}
    cPrinterInfo* GetPrinterInfo() const override { return &printerInfo_; }
    uint16_t BeginPrinting(uint16_t preview, const cRect& page) override;
    uint16_t GetPageCount(const cRect& page, int32_t& across, int32_t& down) override;
    void PreparePage(uint16_t column, uint16_t row, uint16_t preview, uint16_t& stopAcross,
                     uint16_t& stopDown) override;
    void PrintPage(cPort& port, uint16_t column, uint16_t row) override;

    // The sheet of the run; none before BeginPrinting accepted it.
    const cLabelSheet* GetSheet() const { return sheet_.get(); }

private:
    // Where labels may lie: the paper inside the page margins.
    cRect LabelArea() const;
    void DrawOutline(cPort& port, const cRect& cell) const;

    const cLabelGeometry& geometry_;
    cLabelPrintSettings& settings_;
    cPrinterInfo& printerInfo_;
    std::unique_ptr<cLabelContent> ownedContent_;
    cLabelContent& content_;
    std::unique_ptr<cLabelSheet> sheet_;
    uint32_t records_ = 0;
    uint32_t pages_ = 0;
    cPoint printOffset_;
    bool outlines_ = false;
    bool resetStart_ = false;
};
