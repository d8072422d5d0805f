#pragma once

#include <QFileIconProvider>

namespace brevant {

// Icons and type names for the file dialogs that come from a file's name alone. Qt's own
// provider reads the first bytes of a file to tell its type, and reading a special file (such
// as /proc/kmsg) can block for ever, with the dialog and the whole program waiting on it.
class FileIconsByName : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

} // namespace brevant
