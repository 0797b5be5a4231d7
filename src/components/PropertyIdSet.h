#pragma once
// The set of inspector property ids (0..95) a component has, held in three 32-bit words: id n is bit (n mod 32)
// of word (n div 32). Never streamed: a component always has the set its constructor stored.
#include <QList>
#include <array>
#include <cstdint>
#include <initializer_list>

class TPropertyIdSet {
public:
    static constexpr int MaxId = 95;
    constexpr TPropertyIdSet() = default;
    constexpr TPropertyIdSet(uint32_t w0, uint32_t w1, uint32_t w2) : FWords{w0, w1, w2} {}
    static TPropertyIdSet FromIds(std::initializer_list<int> ids);

    bool Contains(int id) const;
    // Ids outside 0..95 are ignored.
    void Include(int id);
    void Exclude(int id);
    bool IsEmpty() const { return FWords[0] == 0 && FWords[1] == 0 && FWords[2] == 0; }
    uint32_t Word(int index) const { return index >= 0 && index < 3 ? FWords[index] : 0; }
    QList<int> Ids() const;

    TPropertyIdSet operator&(const TPropertyIdSet& other) const;
    TPropertyIdSet operator|(const TPropertyIdSet& other) const;
    bool operator==(const TPropertyIdSet&) const = default;

private:
    std::array<uint32_t, 3> FWords{0, 0, 0};
};
