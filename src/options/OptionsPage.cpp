// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsPage.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace vp {

// The name becomes the page's objectName. The prefix is used for the names of the title band's
// controls. holdsValues only decides whether pageShow and pageHide save and restore field text;
// resetHeldValues ignores it.
OptionsPage::OptionsPage(const QString &name, const QString &prefix, bool holdsValues,
                         QWidget *parent)
    : QWidget(parent), prefix_(prefix), holdsValues_(holdsValues)
{
    setObjectName(name);
}

QFrame *OptionsPage::addTitleBand(QBoxLayout *layout)
{
    auto *band = new QFrame(this);
    band->setObjectName(prefix_ + QStringLiteral("_shpTitle"));
    // The ID selector limits the grey fill and border to this frame, so the label inside does not
    // inherit them.
    band->setStyleSheet(QStringLiteral("QFrame#%1 { background: rgb(128, 128, 128); border: 1px "
                                       "solid rgb(128, 128, 128); }")
                            .arg(band->objectName()));
    // The label is stored in title_, so titleLabel() returns it afterwards. A second call replaces
    // the first label.
    title_ = new QLabel(band);
    title_->setObjectName(prefix_ + QStringLiteral("_lblTitle"));
    // Titles come from language files: text, never markup.
    title_->setTextFormat(Qt::PlainText);
    title_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    auto *box = new QHBoxLayout(band);
    box->setContentsMargins(6, 2, 6, 2);
    box->addWidget(title_);
    layout->addWidget(band);
    return band;
}

// Collects the text of every named line edit and spin box at any depth under the page, keyed by
// objectName. Unnamed widgets are skipped. Spin boxes are read last, so if a spin box and a line
// edit share a name, the spin box's text wins.
QMap<QString, QString> OptionsPage::fieldValues() const
{
    QMap<QString, QString> values;
    for (const QLineEdit *e : findChildren<QLineEdit *>())
        if (!e->objectName().isEmpty())
            values.insert(e->objectName(), e->text());
    for (const QAbstractSpinBox *s : findChildren<QAbstractSpinBox *>())
        if (!s->objectName().isEmpty())
            values.insert(s->objectName(), s->text());
    return values;
}

void OptionsPage::setFieldValues(const QMap<QString, QString> &values)
{
    // Only edits whose text differs are set. This leaves the cursor, selection and undo history of
    // unchanged edits alone. Names missing from the map are not touched.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (values.contains(e->objectName()) && e->text() != values[e->objectName()])
            e->setText(values[e->objectName()]);
    for (QAbstractSpinBox *s : findChildren<QAbstractSpinBox *>()) {
        if (!values.contains(s->objectName()))
            continue;
        // The text goes into the spin box's inner editor, and interpretText() then parses it into
        // the spin box's value.
        if (QLineEdit *inner = s->findChild<QLineEdit *>())
            inner->setText(values[s->objectName()]);
        s->interpretText();
    }
}

void OptionsPage::pageShow()
{
    // If nothing was ever held, held_ is empty and no field changes.
    if (holdsValues_)
        setFieldValues(held_);
}

void OptionsPage::pageHide()
{
    if (holdsValues_)
        held_ = fieldValues();
}

void OptionsPage::resetHeldValues()
{
    held_ = fieldValues();
}

EtchedPathRow::EtchedPathRow(const QString &firstName, const QString &secondName, double scale,
                             QWidget *parent)
    : QWidget(parent), dx_(int(16 * scale)), dy_(int(4 * scale))
{
    auto outline = [this](const QString &name, int grey) {
        auto *f = new QFrame(this);
        f->setObjectName(name);
        f->setStyleSheet(QStringLiteral("QFrame#%1 { background: transparent; border: 1px solid "
                                        "rgb(%2, %2, %2); }")
                             .arg(name)
                             .arg(grey));
        // The outlines let clicks through to the controls drawn under them.
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        return f;
    };
    second_ = outline(secondName, 224);
    first_ = outline(firstName, 96);
    // content_ is created after both outlines, so it stacks above them.
    content_ = new QWidget(this);
    row_ = new QHBoxLayout(content_);
    row_->setContentsMargins(int(8 * scale), int(6 * scale), int(8 * scale), int(6 * scale));
    auto *outer = new QVBoxLayout(this);
    // The right and bottom margins leave room for the shifted light outline.
    outer->setContentsMargins(0, 0, dx_, dy_);
    outer->addWidget(content_);
}

void EtchedPathRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Example: a 300x40 widget at scale 1 gives r = 284x36 at the origin. The light copy at (16,4)
    // then ends exactly at the widget's corner.
    const QRect r(0, 0, width() - dx_, height() - dy_);
    first_->setGeometry(r);
    second_->setGeometry(r.translated(dx_, dy_));
    // lower() puts the light outline beneath its siblings, behind the dark outline and the
    // content.
    second_->lower();
}

} // namespace vp
