#pragma once
// What is regular between the three languages of the EVE generator: the tokens each language class sets in its
// constructor and the few statement pieces every emitter needs. An emitter writes its text once and takes the
// varying pieces from here.
#include "emit/Language.h"

#include <QString>

struct TEveDialect : TDialect {
    QString AddrOf() const { return Pick({.C = QStringLiteral("&"), .Pascal = QStringLiteral("@"), .Basic = QStringLiteral("@")}); }
    QString Comment() const { return Pick({.C = QStringLiteral("//"), .Pascal = QStringLiteral("//"), .Basic = QStringLiteral("'")}); }
    QString AggregateOpen() const { return Pick({.C = QStringLiteral("{"), .Pascal = QStringLiteral("("), .Basic = QStringLiteral("(")}); }
    QString AggregateClose() const { return Pick({.C = QStringLiteral("};"), .Pascal = QStringLiteral(");"), .Basic = QStringLiteral(")")}); }
    // ";" after a statement in C and Pascal, nothing in Basic.
    QString StatementEnd() const { return Basic() ? QString() : QStringLiteral(";"); }
    QString Deref() const { return C() ? QStringLiteral("->") : QStringLiteral("^."); }
    QString Assign() const { return Pascal() ? QStringLiteral(":=") : QStringLiteral("="); }
    QString Equals() const { return C() ? QStringLiteral("==") : QStringLiteral("="); }
    QString BitAnd() const { return C() ? QStringLiteral("&") : QStringLiteral(" and "); }
    QString Exit() const { return Pick({.C = QStringLiteral("return;"), .Pascal = QStringLiteral("Exit;"), .Basic = QStringLiteral("exit")}); }
};
