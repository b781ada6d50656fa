/*
 * Stores clans and memberships as JSON records beside columns that the queries search by. On the
 * way in, the Stored helpers blank the fields that the columns or other records supply; on the way
 * out, Read and ReadMembers parse the record first and then fill in those from the columns. The
 * approved count is not stored but counted in clan_members whenever a clan is read.
 */
#include "server/store/clans.h"

#include "server/store/stored_record.h"

namespace snug {
namespace {

// Status 1 is an approved member. The ids and the count have columns of their own, so the record
// never disagrees with them.
std::string Stored(Clan clan) {
    // The clan was taken by value, so clearing it here leaves the caller's object whole; Create
    // depends on that, as it returns the same clan afterwards.
    clan.id.clear();
    clan.clan_members.clear();
    clan.statChanges.clear();
    clan.current_user_status = ClanMemberStatus::None;
    clan.rank = 0;
    return clan.ToJson();
}

std::string Stored(ClanMember member) {
    member.clan_id.clear();
    member.user_id.clear();
    member.player_info.reset();
    member.statChanges.clear();
    return member.ToJson();
}

}  // namespace

Clan Clans::Read(const SqlRow& row) {
    // The columns must come as id, record and count, the order that both Find and All select. They
    // are set after parsing, so they win over whatever the record holds.
    Clan clan = StoredRecord<Clan>(row.Text(1));
    clan.id = row.Text(0);
    clan.number_of_members = static_cast<int>(row.Number(2));
    return clan;
}

std::optional<Clan> Clans::Find(std::string_view clanId) {
    const auto found = _database.Query(
        "SELECT id, record, (SELECT count(*) FROM clan_members WHERE clan = clans.id AND "
        "status = 1) FROM clans WHERE id = ?",
        {clanId});
    return found.empty() ? std::nullopt : std::optional(Read(found[0]));
}

std::vector<Clan> Clans::All() {
    std::vector<Clan> clans;
    for (const SqlRow& row : _database.Query(
             "SELECT id, record, (SELECT count(*) FROM clan_members WHERE clan = clans.id AND "
             "status = 1) FROM clans ORDER BY id")) {
        clans.push_back(Read(row));
    }
    return clans;
}

bool Clans::IsNameTaken(std::string_view name, std::string_view byOtherThan) {
    // IS NOT leaves out the clan that is being renamed, which may keep its own name. With the
    // default "" no clan is left out, since no id equals it.
    return !_database
                .Query("SELECT 1 FROM clans WHERE name = ? AND id IS NOT ?", {name, byOtherThan})
                .empty();
}

Clan Clans::Create(Clan clan) {
    _database.Execute("INSERT INTO clans (name, record) VALUES (?, ?)",
                      {clan.clan_name, Stored(clan)});
    // The id exists only once the row is inserted, and has to be read before another insert
    // replaces it.
    clan.id = _database.LastInsertedId();
    return clan;
}

void Clans::Save(const Clan& clan) {
    _database.Execute("UPDATE clans SET name = ?, record = ? WHERE id = ?",
                      {clan.clan_name, Stored(clan), clan.id});
}

std::vector<ClanMember> Clans::ReadMembers(const std::vector<SqlRow>& rows) {
    std::vector<ClanMember> members;
    for (const SqlRow& row : rows) {
        // The reference holds only until the next emplace_back, so both ids are filled in within
        // the same turn of the loop.
        ClanMember& member = members.emplace_back(StoredRecord<ClanMember>(row.Text(2)));
        member.clan_id = row.Text(0);
        member.user_id = row.Text(1);
    }
    return members;
}

std::optional<ClanMember> Clans::Member(std::string_view clanId, std::string_view userId) {
    std::vector<ClanMember> found = ReadMembers(
        _database.Query("SELECT clan, user, record FROM clan_members WHERE clan = ? AND user = ?",
                        {clanId, userId}));
    return found.empty() ? std::nullopt : std::optional(std::move(found[0]));
}

std::vector<ClanMember> Clans::Members(std::string_view clanId) {
    return ReadMembers(_database.Query(
        "SELECT clan, user, record FROM clan_members WHERE clan = ? ORDER BY id", {clanId}));
}

std::vector<ClanMember> Clans::MembershipsOf(std::string_view userId) {
    return ReadMembers(_database.Query(
        "SELECT clan, user, record FROM clan_members WHERE user = ? ORDER BY id", {userId}));
}

void Clans::SaveMember(const ClanMember& member) {
    // On a conflict the row is updated in place and keeps its id, by which Members and
    // MembershipsOf sort. A REPLACE would give it a new id and move a member to the end of the
    // list at every change of status.
    _database.Execute(
        "INSERT INTO clan_members (clan, user, status, record) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (clan, user) DO UPDATE SET status = ?3, record = ?4",
        {member.clan_id, member.user_id, static_cast<int64_t>(member.status), Stored(member)});
}

int Clans::ApprovedCount(std::string_view clanId) {
    // A count without GROUP BY gives one row even for a clan with no members, so at(0) finds a 0
    // there.
    return static_cast<int>(
        _database.Query("SELECT count(*) FROM clan_members WHERE clan = ? AND status = 1", {clanId})
            .at(0)
            .Number(0));
}

void Clans::RemoveMember(std::string_view clanId, std::string_view userId) {
    _database.Execute("DELETE FROM clan_members WHERE clan = ? AND user = ?", {clanId, userId});
}

void Clans::Bequeath(std::string_view userId, std::string_view heirId) {
    // OR IGNORE skips a row whose clan already has the heir as a member. Such a row is not deleted
    // and stays with the old user.
    _database.Execute("UPDATE OR IGNORE clan_members SET user = ? WHERE user = ?",
                      {heirId, userId});
}

}  // namespace snug
