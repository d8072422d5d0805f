#include "view/QtServices.h"

#include "view/DialogView.h"
#include "view/FileIconsByName.h"
#include "widgets/Form.h"

#include <QFileDialog>
#include <QMessageBox>

namespace brevant {

namespace {

// The extension a typed name without one gets: that of the first filter's first pattern.
QString defaultSuffix(const QString& filter)
{
    const QString pattern = filter.section(u'|', 1, 1).section(u';', 0, 0).trimmed();
    if (!pattern.startsWith(QLatin1String("*.")))
        return {};
    const QString suffix = pattern.mid(2);
    return suffix.contains(u'*') || suffix.contains(u'?') ? QString() : suffix;
}

QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& filter,
                      const QString& fileName)
{
    // Outlives the dialog, which only borrows it.
    FileIconsByName icons;
    QFileDialog dialog(parent);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(filter));
    dialog.setDefaultSuffix(defaultSuffix(filter));
    if (!fileName.isEmpty()) {
        const QFileInfo info(fileName);
        if (info.isDir()) {
            dialog.setDirectory(fileName);
        } else {
            if (info.dir().exists())
                dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

} // namespace

QStringList qtNameFilters(const QString& filter)
{
    QStringList filters;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
        if (description.contains(u'(' + patterns + u')'))
            filters << description;
        else
            filters << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return filters;
}

MessageResult QtServices::messageBox(const QString& text, const QString& title, MessageButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, m_parent);
    if (buttons == MessageButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        return MessageResult::Ok;
    }
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    }
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    default:
        return MessageResult::Cancel;
    }
}

QString QtServices::openFileDialog(const QString& filter, const QString& fileName)
{
    return runFileDialog(m_parent, QFileDialog::AcceptOpen, filter, fileName);
}

QString QtServices::saveFileDialog(const QString& filter, const QString& fileName)
{
    return runFileDialog(m_parent, QFileDialog::AcceptSave, filter, fileName);
}

void QtServices::showModal(Form& window)
{
    window.Form_Load();
    DialogView dialog(window, m_parent);
    dialog.exec();
}

} // namespace brevant
