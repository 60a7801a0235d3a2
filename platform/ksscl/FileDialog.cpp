// The framework's file chooser is a non-native QFileDialog, asked again
// while Validate refuses the chosen path.
#include "platform/ksscl/FileDialog.h"

#include "platform/ksscl/Loop.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Replaceable.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStringList>
#include <QTreeView>

namespace {

// F1 inside the dialog asks for help.
class HelpKey : public QObject {
public:
    explicit HelpKey(std::function<void()> help) : help_(std::move(help)) {}
    // Returning true keeps F1 from the dialog. Other events, and F1 when no help callback was
    // given, return false and are handled as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 || !help_)
            return false;
        loops::Guarded(help_);
        return true;
    }

private:
    std::function<void()> help_;
};

// The detail view's size, type and date columns take the width their texts
// need, the name column the rest.
void FitDetailColumns(QFileDialog& dialog)
{
    // The tree view exists only because the dialog is built from Qt widgets; without one there is
    // nothing to fit.
    auto* view = dialog.findChild<QTreeView*>();
    if (!view)
        return;
    QHeaderView* header = view->header();
    // Otherwise the last column would also take spare width, which is meant for column 0 alone.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// One dialog object serves all the rounds of the loop, so after a refused choice the user carries
// on where they were. The path is written only on acceptance; a cancel leaves the caller's value
// alone.
class QtChooser : public cFileChooser {
public:
    bool Choose(const Request& request, cString& path) override
    {
        QFileDialog dialog(request.parent ? request.parent->GetWidget()->window() : nullptr,
                           qt::ToQString(request.title));
        // Set before the other properties, since it decides which kind of dialog they apply to and
        // FitDetailColumns needs its child widgets.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // Qt wants patterns in brackets, parted by blanks: "Database files" with "*.ksd;*.txt"
        // becomes "Database files (*.ksd *.txt)".
        QStringList filters;
        for (const cFileType& type : request.types)
            filters << qt::ToQString(type.description) + " (" + qt::ToQString(type.patterns).replace(';', ' ') + ")";
        dialog.setNameFilters(filters);
        if (!request.directory.IsEmpty())
            dialog.setDirectory(qt::ToQString(request.directory));
        if (!request.fileName.IsEmpty())
            dialog.selectFile(qt::ToQString(request.fileName));
        FitDetailColumns(dialog);
        HelpKey help(request.help);
        dialog.installEventFilter(&help);
        for (;;) {
            int answer = 0;
            {
                // The frame covers exec alone; it has ended before pending errors are rethrown and
                // before validate runs.
                loops::Frame foreign(loops::Frame::Kind::Foreign);
                answer = dialog.exec();
            }
            loops::RethrowPending();
            if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return false;
            const cString chosen = qt::FromQString(dialog.selectedFiles().first());
            if (!request.validate || request.validate(chosen)) {
                path = chosen;
                return true;
            }
        }
    }
};

// Constant initialisation makes this usable from other files' static initialisers, whatever their
// order.
constinit cReplaceable<cFileChooser*> fileChooser{MadeOnFirstUse<cFileChooser, QtChooser>};

}  // namespace

cFileChooser* SetFileChooser(cFileChooser* chooser)
{
    return fileChooser.Replace(chooser);
}

cFileChooser& CurrentFileChooser()
{
    return *fileChooser.Get();
}

cFileDialog::cFileDialog(bool save, cWindow* parent, const cFilePath& path, std::vector<cFileType> types,
                         uint16_t kind, uint16_t flag)
    : save_(save), parent_(parent), path_(path), types_(std::move(types)), mustExist_(kind == 1), flag_(flag)
{
}

uint16_t cFileDialog::Run()
{
    cFileChooser::Request request;
    request.save = save_;
    request.mustExist = mustExist_;
    request.title = title_;
    // An initial directory set by the program wins over the one in the path.
    request.directory = directory_.IsEmpty() ? path_.GetDirectory() : directory_;
    // A wild-card path such as "data\*.ksd" starts with an empty name. Its "*.ksd" becomes the
    // only type, but just when the caller listed none.
    request.fileName = path_.IsWildcard() ? cString() : path_.GetFileName();
    request.types = types_;
    if (path_.IsWildcard() && request.types.empty())
        request.types.push_back({cString(), path_.GetFileName()});
    request.parent = parent_;
    // Both callbacks capture this and call virtual methods, so a derived dialog's overrides
    // decide.
    request.validate = [this](const cString& chosen) { return Validate(chosen); };
    request.help = [this] { Help(); };
    cString chosen;
    // On a cancel the path and the existing flag keep their earlier values.
    if (!fileChooser.Get()->Choose(request, chosen))
        return kCancelled;
    path_.SetFromText(chosen.Text());
    existing_ = path_.Exists();
    return kChosen;
}
