// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/ShellService.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vp {

// Records every request instead of making it; can be told to fail.
class FakeShellService : public ShellService {
public:
    enum class Kind { OpenDocument, StartProgram, RunCommand, OpenMail };
    struct Call {
        Kind kind;
        QString target;        // document, program, command text or address
        QString workingFolder; // StartProgram only
        bool operator==(const Call &) const = default;
    };

    bool openDocument(const QString &target) override;
    bool startProgram(const QString &program, const QString &workingFolder) override;
    bool runCommand(const QString &text) override;
    bool openMail(const QString &address) override;
    bool isProgram(const QString &path) const override;

    QVector<Call> calls;
    bool fail = false;         // every request reports failure
    QStringList extraPrograms; // paths isProgram() accepts besides the real rule

private:
    bool record(Kind kind, const QString &target, const QString &folder = {});
};

} // namespace vp
