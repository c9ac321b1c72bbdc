// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a timer page asks of the dialog around it: a file from the file-open
// dialog, the clock's test of an action, and a notice in the message window.
// The options dialog implements them (the clock's timer engine does the test
// and the notices); tests hand in fakes.
#include "dialogs/ChooserRequest.h"
#include "options/TimerListModel.h"

#include <QString>
#include <optional>

namespace vp {

class TimerFileRequests {
public:
    virtual ~TimerFileRequests() = default;
    // Shows the file-open dialog for `request`: where the path goes (the
    // edit area's file edit or the list row being edited), the action that
    // waits for it and a filter of the form
    // "Audio file (*.wav;*.mp3)|*.wav;*.mp3|Other file (*.*)|*.*".
    // `currentFile` is the file text there now, where the chooser may start.
    // Nothing when the user cancels.
    virtual std::optional<QString> requestFile(const ChooserRequest &request,
                                               const QString &currentFile) = 0;
};

class TimerTester {
public:
    virtual ~TimerTester() = default;
    // The test button: the page's action code, file text and message box.
    virtual void testAction(int actionCode, const QString &fileText, bool messageChecked) = 0;
};

class TimerNotices {
public:
    virtual ~TimerNotices() = default;
    // Language keys of three lines and a caption, and the icon.
    virtual void showNotice(const TimerNotice &notice) = 0;
};

struct TimerPageHost {
    TimerFileRequests &files;
    TimerTester &tester;
    TimerNotices &notices;
};

} // namespace vp
