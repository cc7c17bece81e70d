#pragma once
// A bank-slip title described in JSON, as the zavik-slip tool reads it. The keys are the
// title's own property names (README.md shows the whole format); a file holds one title or
// an array of them.
#include "billing/titulo.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <vector>

namespace zavik::billing {

// Reads one title. An unknown key, a value of the wrong type, a bad date or amount is a
// BillingError naming the key's path ("Cedente.ContaBancaria.Agencia"). A relative
// Logotipo is taken from baseDir.
TgbTitulo tituloFromJson(const QJsonObject& object, const QString& baseDir = {});

// One title (an object) or several (an array of objects); the path of an element of an
// array starts with its index ("[3].NossoNumero").
std::vector<TgbTitulo> titulosFromJson(const QByteArray& json, const QString& baseDir = {});
std::vector<TgbTitulo> titulosFromFile(const QString& path);

// "289.90", "289,90" or "1000" in cents; at most two decimals, no thousands separators.
Cents parseAmount(const QString& text, const QString& field);

}  // namespace zavik::billing
