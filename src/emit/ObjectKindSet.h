#pragma once
// A set of object kinds, members 0..47, held in six bytes: member n is bit n mod 8 of byte n div 8.
// Small and passed by value.
#include <array>
#include <cstdint>
#include <initializer_list>

using TObjectKind = std::uint8_t;

class TObjectKindSet {
public:
    static constexpr int MaxMember = 47;

    constexpr TObjectKindSet() = default;
    constexpr TObjectKindSet(std::initializer_list<int> members)
    {
        for (int m : members)
            Include(m);
    }

    // Numbers outside 0..47 are never members; including one does nothing.
    constexpr bool Contains(int member) const
    {
        return member >= 0 && member <= MaxMember && (FBytes[member / 8] >> (member % 8)) & 1;
    }
    constexpr void Include(int member)
    {
        if (member >= 0 && member <= MaxMember)
            FBytes[member / 8] = std::uint8_t(FBytes[member / 8] | (1u << (member % 8)));
    }
    constexpr void Exclude(int member)
    {
        if (member >= 0 && member <= MaxMember)
            FBytes[member / 8] = std::uint8_t(FBytes[member / 8] & ~(1u << (member % 8)));
    }
    constexpr bool IsEmpty() const
    {
        for (auto b : FBytes)
            if (b)
                return false;
        return true;
    }
    constexpr bool ContainsAny(std::initializer_list<int> members) const
    {
        for (int m : members)
            if (Contains(m))
                return true;
        return false;
    }
    constexpr const std::array<std::uint8_t, 6>& Bytes() const { return FBytes; }
    constexpr bool operator==(const TObjectKindSet&) const = default;

private:
    std::array<std::uint8_t, 6> FBytes{};
};
