// SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/LanguageTexts.h"

#include <QHash>

namespace vp {

// By name, case aside: a table built once, as a menu or a message asks for
// its texts by name again and again.
QString *LanguageTexts::textByKey(const QString &key)
{
    // Built on the first call through C++ static initialization, then reused. Only entries with a
    // text member go in, so the two height keys are absent and give nullptr. The keys are stored
    // lowercased.
    static const QHash<QString, QString LanguageTexts::*> members = [] {
        QHash<QString, QString LanguageTexts::*> m;
        for (const LanguageKey &k : languageTextKeys())
            if (k.text)
                m.insert(QString::fromLatin1(k.key).toLower(), k.text);
        return m;
    }();
    const auto it = members.constFind(key.toLower());
    // The lookup is lowercased too, so "LANGPOPUPEXIT" finds langPopupExit; the result points into
    // this object.
    return it == members.cend() ? nullptr : &(this->*it.value());
}

const QString *LanguageTexts::textByKey(const QString &key) const
{
    // Forwards to the non-const lookup, which does not modify the object, and hands the same
    // address back as const.
    return const_cast<LanguageTexts *>(this)->textByKey(key);
}

int *LanguageTexts::intByKey(const QString &key)
{
#define VP_LANG_MATCH(name, def)                                                                   \
    if (key.compare(QLatin1String(#name), Qt::CaseInsensitive) == 0)                               \
        return &name;
    // Expands to one case-insensitive comparison per font height key, tried in list order; any
    // other key falls through to nullptr.
    VP_LANG_FONT_HEIGHT_KEYS(VP_LANG_MATCH)
#undef VP_LANG_MATCH
    return nullptr;
}

const int *LanguageTexts::intByKey(const QString &key) const
{
    return const_cast<LanguageTexts *>(this)->intByKey(key);
}

const QList<LanguageKey> &languageTextKeys()
{
    // Built once and shared. Each appended entry sets either text or number and leaves the other
    // nullptr, and the order of expansion here is the order in which readLanguageTexts reads.
    static const QList<LanguageKey> keys = [] {
        QList<LanguageKey> k;
#define VP_LANG_ALL_TEXT(name, def) k.append({"all", #name, false, &LanguageTexts::name});
#define VP_LANG_ALL_INT(name, def) k.append({"all", #name, true, nullptr, &LanguageTexts::name});
#define VP_LANG_MAIN_TEXT(name, def) k.append({"main", #name, false, &LanguageTexts::name});
#define VP_LANG_OPT_TEXT(name, def) k.append({"opt", #name, false, &LanguageTexts::name});
        VP_LANG_FONT_NAME_KEYS(VP_LANG_ALL_TEXT)
        VP_LANG_FONT_HEIGHT_KEYS(VP_LANG_ALL_INT)
        VP_LANG_ALL_TEXT_KEYS(VP_LANG_ALL_TEXT)
        VP_LANG_MAIN_KEYS(VP_LANG_MAIN_TEXT)
        VP_LANG_OPT_KEYS(VP_LANG_OPT_TEXT)
#undef VP_LANG_ALL_TEXT
#undef VP_LANG_ALL_INT
#undef VP_LANG_MAIN_TEXT
#undef VP_LANG_OPT_TEXT
        return k;
    }();
    return keys;
}

} // namespace vp
