/*
 * Keeps a request's form variables as an ordered list of name and text pairs, searched from the
 * front by exact name. setValue converts through textOf before storing, so the list holds text
 * only. It appends a pair only after finding no match, so a name occurs once.
 */
#include "korvane7/net/Variable.h"

#include "korvane7/data/JsonReader.h"
#include "runtime/core/Clock.h"

namespace korvane7 {

QString Variable::textOf(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    // Floating-point values share the JSON reader's number formatting; other types use QVariant's
    // own conversion.
    case QMetaType::Double:
    case QMetaType::Float:
        return JsonReader::numberText(value.toDouble());
    default:
        return value.toString();
    }
}

void Variable::setValue(const QString& name, const QVariant& value) {
    const QString text = textOf(value);
    for (auto& pair : m_pairs) {
        if (pair.first == name) {
            pair.second = text;
            return;
        }
    }
    m_pairs.append({name, text});
}

void Variable::addDate() {
    // The stamp is a 64-bit integer, so textOf gives plain digits; a second call replaces the
    // first stamp.
    setValue(QStringLiteral("dummy"), rt::Clock::instance().currentDateTime().toMSecsSinceEpoch());
}

QString Variable::value(const QString& name) const {
    for (const auto& pair : m_pairs) {
        if (pair.first == name)
            return pair.second;
    }
    // A variable set without a value also reads as a null string; contains() tells the two cases
    // apart.
    return {};
}

bool Variable::contains(const QString& name) const {
    for (const auto& pair : m_pairs) {
        if (pair.first == name)
            return true;
    }
    return false;
}

const QStringList& Variable::maskedNames() {
    static const QStringList names{
        QStringLiteral("MemberPw"), QStringLiteral("CertNo"),  QStringLiteral("AppCode"),
        QStringLiteral("Hp"),       QStringLiteral("Hp_P"),    QStringLiteral("BirthDt"),
        QStringLiteral("MemberNm"), QStringLiteral("Email")};
    return names;
}

} // namespace korvane7
