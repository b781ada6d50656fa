#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/clan.h"
#include "platform/io/database.h"

namespace snug {

// The clans, and each player's standing in them: one membership for each clan and player, whatever
// its status. A clan comes without its members, and counts only the approved ones.
class Clans {
public:
    explicit Clans(Database& database) : _database(database) {}

    std::optional<Clan> Find(std::string_view clanId);
    // Every clan, the inactive ones too, in the order of their founding.
    std::vector<Clan> All();
    // Names are compared without regard to case.
    bool IsNameTaken(std::string_view name, std::string_view byOtherThan = "");
    // Gives the clan with its id.
    Clan Create(Clan clan);
    void Save(const Clan& clan);

    std::optional<ClanMember> Member(std::string_view clanId, std::string_view userId);
    // In the order of their first request.
    std::vector<ClanMember> Members(std::string_view clanId);
    std::vector<ClanMember> MembershipsOf(std::string_view userId);
    void SaveMember(const ClanMember& member);
    int ApprovedCount(std::string_view clanId);
    void RemoveMember(std::string_view clanId, std::string_view userId);

    // Hands a user's memberships to another, in the clans where that one has none.
    void Bequeath(std::string_view userId, std::string_view heirId);

private:
    static Clan Read(const SqlRow& row);
    std::vector<ClanMember> ReadMembers(const std::vector<SqlRow>& rows);

    Database& _database;
};

}  // namespace snug
