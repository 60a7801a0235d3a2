// The print engine over QPrinter, and the progress dialog's steps.
#include "platform/ksscl/PrintEngine.h"

#include "platform/ksscl/Port.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Exception.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

// Prints a document page by page through QPrinter and keeps the progress dialog alive meanwhile.
// StartDocument builds the device and begins its painter, StartPage opens a port on that painter
// for GetPort to hand out, EndPage drops the port, and EndDocument ends the painter before the
// device goes. Steps of the dialog process waiting events, so a press on cancel is noticed and
// CheckAbort can throw at the next page.
void cProgressDialog::Step(int32_t number)
{
    ShowNumber(number);
    QCoreApplication::processEvents();
}

void cProgressDialog::AfterStep(int32_t)
{
    QCoreApplication::processEvents();
}

struct cPrintEngine::cDevice {
    explicit cDevice(const cPrintSetup& setup)
    {
        if (setup.GetOutputFile().Length() || setup.IsPdfFile()) {
            // A PDF file needs its name: without one Qt would print nowhere.
            if (setup.GetOutputFile().Length() == 0)
                throw cPrinterException();
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(qt::ToQString(setup.GetOutputFile()));
        } else {
            const QPrinterInfo info = QPrinterInfo::printerInfo(qt::ToQString(setup.GetDeviceName()));
            if (info.isNull())
                throw cPrinterException();
            printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        }
        printer->setResolution(setup.GetResolution());
        printer->setFullPage(true);
        // The page is in dots and already turned. A landscape page of 3300 by 2550 at 300 dpi
        // gives 8.5 by 11 inches, the portrait paper.
        const cRect page = setup.GetPageRect();
        const int32_t dpi = setup.GetResolution();
        // The paper of its true size, portrait, turned by the orientation.
        const QSizeF inches(double(setup.IsLandscape() ? page.Height() : page.Width()) / dpi,
                            double(setup.IsLandscape() ? page.Width() : page.Height()) / dpi);
        printer->setPageSize(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
        printer->setPageOrientation(setup.IsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    }

    // Declared before the painter so that it is destroyed after it: a painter must not outlive its
    // device.
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
};

cPrintEngine::cPrintEngine(const cPrintSetup& setup) : setup_(setup) {}

cPrintEngine::~cPrintEngine()
{
    if (started_)
        EndDocument();
}

void cPrintEngine::StartDocument(const cString& name)
{
    name_ = name;
    device_ = std::make_unique<cDevice>(setup_);
    device_->printer->setDocName(qt::ToQString(name));
    device_->printer->setCreator(QString());
    // On failure started_ is not set, so the destructor does not try to end a document.
    if (!device_->painter.begin(device_->printer.get())) {
        device_.reset();
        throw cPrinterException();
    }
    started_ = true;
    pages_ = 0;
}

void cPrintEngine::StartPage()
{
    CheckAbort();
    if (!started_)
        throw cPrinterException();
    // Beginning the painter already opened the first page, so three pages take two calls of
    // newPage.
    if (pages_ > 0)
        device_->printer->newPage();
    ++pages_;
    onPage_ = true;
    QPainter& painter = device_->painter;
    // One painter serves all pages; the transform and clip left by the last page must go before
    // the new port takes the painter's transform as its base.
    painter.resetTransform();
    painter.setClipping(false);
    port_ = std::make_unique<cPort>(painter, nullptr);
    const int32_t dpi = setup_.GetResolution();
    // Makes an inch of screen pixels an inch on paper: at 96 per inch and 600 dpi, 96 units become
    // 600 dots.
    port_->SetScale(dpi, cPort::PixelsPerInch(), dpi, cPort::PixelsPerInch());
}

void cPrintEngine::EndPage()
{
    port_.reset();
    onPage_ = false;
}

void cPrintEngine::EndDocument()
{
    // The port draws with the painter, so a page still open is closed first.
    if (onPage_)
        EndPage();
    if (started_)
        device_->painter.end();
    started_ = false;
    device_.reset();
}

cPort& cPrintEngine::GetPort()
{
    if (!port_)
        throw cPrinterException();
    return *port_;
}

void cPrintEngine::CheckAbort() const
{
    // Without a progress dialog there is nothing to cancel.
    if (progress_ && progress_->IsCancelled())
        throw cPrintCancelledException();
}
