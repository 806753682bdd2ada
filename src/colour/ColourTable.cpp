/*
 * Appends the "Color" string of each element of the document's "DelphiColor" array. Text that does
 * not parse, a missing array or an element without a "Color" string add nothing, or add an empty
 * string for that element.
 */
#include "ColorTableReader.h"

#include "colour/TStringList.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void AppendColorTableEntries(std::string_view json, TStringList& list)
{
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray::fromRawData(json.data(), static_cast<qsizetype>(json.size())));
    const QJsonArray colours = document.object().value(QLatin1String("DelphiColor")).toArray();
    list.Reserve(list.Count() + static_cast<int>(colours.size()));
    for (const QJsonValue& element : colours)
        list.Add(element.toObject().value(QLatin1String("Color")).toString().toStdString());
}
