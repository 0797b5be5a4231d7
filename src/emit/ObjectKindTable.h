#pragma once
// The object kinds as the component kind table gives them (its object-kind columns): each kind with the row of
// its component class and whether it is the class's constant variant.
#include <QString>

struct TComponentKind;

struct TObjectKindInfo {
    const TComponentKind* Row = nullptr; // the component class's row
    QString ClassName;                   // "TDgrButton"
    bool Constant = false;               // the constant variant of its class
};

// The kind 1..44; null for any other number.
const TObjectKindInfo* ObjectKindInfo(int kind);
