#pragma once
// What is regular between the three languages of the EVE generator: the tokens each language class sets in its
// constructor and the few statement pieces every emitter needs. An emitter writes its text once and takes the
// varying pieces from here.
#include <QString>

struct TEveDialect {
    int Language = 1; // 1 C, 2 Pascal, 3 Basic

    bool C() const { return Language == 1; }
    bool Pascal() const { return Language == 2; }
    bool Basic() const { return Language == 3; }

    // The text of this language among the three, in the order the generator's tables give them.
    QString Pick(const QString& c, const QString& basic, const QString& pascal) const
    {
        return C() ? c : Basic() ? basic : pascal;
    }

    QString AddrOf() const { return Pick(QStringLiteral("&"), QStringLiteral("@"), QStringLiteral("@")); }
    QString Comment() const { return Pick(QStringLiteral("//"), QStringLiteral("'"), QStringLiteral("//")); }
    QString AggregateOpen() const { return Pick(QStringLiteral("{"), QStringLiteral("("), QStringLiteral("(")); }
    QString AggregateClose() const { return Pick(QStringLiteral("};"), QStringLiteral(")"), QStringLiteral(");")); }
    // ";" after a statement in C and Pascal, nothing in Basic.
    QString StatementEnd() const { return Basic() ? QString() : QStringLiteral(";"); }
    QString Deref() const { return C() ? QStringLiteral("->") : QStringLiteral("^."); }
    QString Assign() const { return Pascal() ? QStringLiteral(":=") : QStringLiteral("="); }
    QString Equals() const { return C() ? QStringLiteral("==") : QStringLiteral("="); }
    QString BitAnd() const { return C() ? QStringLiteral("&") : QStringLiteral(" and "); }
    QString Exit() const { return Pick(QStringLiteral("return;"), QStringLiteral("exit"), QStringLiteral("Exit;")); }
};
