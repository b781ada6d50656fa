/*
 * Founds, changes, searches and ranks clans, and holds the lookups and checks that the other clan
 * handlers share. Handlers that change a clan check the caller and the input on a copy and then
 * save it, so a refusal comes before the first write. Lists start from all stored clans, drop
 * those that do not fit, and pass the rest through Shown. Shown fills in what depends on the
 * caller, such as their own status in the clan, so its result is meant for a reply and not for
 * saving.
 */
#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/core/text.h"
#include "server/api/clan_rules.h"
#include "server/api/game_api.h"
#include "social/operations/clan_records.h"

namespace snug {
namespace {

using namespace clan_rules;
using enum ApiErrorCode;
using enum ClanMemberStatus;

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes above 0x7f become where char is signed.
std::string Lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Control characters: C0, DEL and C1.
bool HasControlCharacters(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // At the last byte, 0 stands in for the next one, so nothing past the end of the view is
        // read.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // In UTF-8 the C1 controls are 0xc2 followed by 0x80 to 0x9f, so both bytes have to be
        // looked at. U+0085 (c2 85) is caught, while a no-break space (c2 a0) and "é" (c3 a9)
        // pass.
        if (byte < 0x20 || byte == 0x7f || (byte == 0xc2 && next >= 0x80 && next <= 0x9f)) {
            return true;
        }
    }
    return false;
}

// A clan's name is compared with the others' by the store, which stops at a NUL, and shown to
// everyone.
std::string ClanNameIn(const ApiRequest& request, const std::string& fallback) {
    // The fallback decides whether the name may be left out: founding passes an empty one, which
    // is then refused, and an update passes the present name. The checks run on the trimmed name,
    // which is also the one returned.
    std::string name(Trim(request.Get("ClanName", fallback)));
    ApiRequest::Require(!name.empty() && !HasControlCharacters(name), "ClanName");
    return name;
}

int RequiredLevelIn(const ApiRequest& request, int fallback) {
    return request.Whole("RequiredMemberLevel", fallback, 0, std::numeric_limits<int>::max());
}

// Reads a count by its field's name. A name that the record lacks, or a field that is not an Int,
// gives 0, so in a ranking by such a field all clans tie.
int CountOf(const BaseModel& record, std::string_view name) {
    for (const Field& field : record.Fields()) {
        if (field.name == name && field.value.type->kind == FieldKind::Int) {
            return field.value.As<int>();
        }
    }
    return 0;
}

}  // namespace

// Finds a clan whatever its status, closed ones included, so a caller that needs an active clan
// must check that itself.
Clan GameApi::FoundClan(std::string_view field) {
    std::optional<Clan> clan = _store.clans.Find(_request.Text(field));
    if (!clan) {
        throw ApiRefusal(GameClanDoesNotExist, "There is no such clan");
    }
    return *clan;
}

ClanMember GameApi::OwnMembership(const std::string& clanId) {
    std::optional<ClanMember> member = _store.clans.Member(clanId, _userId);
    // A row alone is not enough: applicants and former members have one too.
    if (!member || member->status != Approved) {
        throw ApiRefusal(ClanMemberDoesNotExist, "The caller is no member of that clan");
    }
    return *member;
}

ClanMember GameApi::Manager(const std::string& clanId) {
    ClanMember member = OwnMembership(clanId);
    RequireRight(Manages(member));
    return member;
}

// Only approved places count, so a player may have requests pending with several clans. An empty
// clanId matches no clan, which makes any approved place a refusal; AddGameClan uses that for
// founders.
void GameApi::RequireFreeOfOtherClans(const std::string& userId, const std::string& clanId) {
    for (const ClanMember& membership : _store.clans.MembershipsOf(userId)) {
        if (membership.status == Approved && membership.clan_id != clanId) {
            throw ApiRefusal(ClanMemberAlreadyInAnotherClan, "That player is in another clan");
        }
    }
}

UserData GameApi::PlayerInfoOf(const std::string& userId) {
    const std::string name = _settings.ApplicationKey + "_PlayerInfo";
    return UserData(name, _store.accounts.RowValue(userId, name));
}

ClanMember GameApi::Shown(ClanMember member) {
    member.player_info = PlayerInfoOf(member.user_id);
    return member;
}

// Everyone sees the approved members; the clan's managers also see who else asked.
Clan GameApi::Shown(Clan clan, bool withMembers) {
    const std::optional<ClanMember> own = _store.clans.Member(clan.id, _userId);
    // None tells the client that the caller has no row in this clan at all.
    clan.current_user_status = own ? own->status : None;
    if (withMembers) {
        const bool seesAll = own && Manages(*own);
        for (const ClanMember& member : _store.clans.Members(clan.id)) {
            if (member.status == Approved || (seesAll && member.status == JoinPending)) {
                clan.clan_members.push_back(Shown(member));
            }
        }
    }
    return clan;
}

Json GameApi::AddGameClan() {
    Clan clan;
    clan.clan_name = ClanNameIn(_request, "");
    clan.country_name = _request.Get("CountryName", clan.country_name);
    clan.description = _request.Text("Description");
    clan.avatar_details = _request.Text("AvatarDetails");
    clan.join_type = _request.Member("ClanJoinType", clan.join_type);
    clan.required_member_level = RequiredLevelIn(_request, clan.required_member_level);
    // This check and the one on the name come before Create, so a refused founder leaves no clan
    // behind.
    RequireFreeOfOtherClans(_userId, "");
    if (_store.clans.IsNameTaken(clan.clan_name)) {
        throw ApiRefusal(GameClanNameHasBeenUsed, "That name is taken");
    }
    // The stored clan is taken back because its id is needed for the founder's row.
    clan = _store.clans.Create(clan);
    ClanMember founder;
    founder.clan_id = clan.id;
    founder.user_id = _userId;
    founder.role = kLeader;
    founder.status = Approved;
    _store.clans.SaveMember(founder);
    // Saving the founder comes after the clan was made, so the clan is read again to reply with
    // its state now.
    return ReplyOf(&ClanReply::Clan, Shown(_store.clans.Find(clan.id).value(), true));
}

Json GameApi::UpdateGameClan() {
    Clan clan = FoundClan("ClanId");
    // Called only for its refusal; the membership it returns is not needed.
    Manager(clan.id);
    clan.clan_name = ClanNameIn(_request, clan.clan_name);
    // The clan's own id goes along because a request that leaves the name out checks the name the
    // clan already has.
    if (_store.clans.IsNameTaken(clan.clan_name, clan.id)) {
        throw ApiRefusal(GameClanNameHasBeenUsed, "That name is taken");
    }
    // Each field falls back on its present value, so a request changes only what it names.
    clan.country_name = _request.Get("CountryName", clan.country_name);
    clan.status = _request.Member("Status", clan.status);
    clan.description = _request.Get("Description", clan.description);
    clan.avatar_details = _request.Get("AvatarDetails", clan.avatar_details);
    clan.required_member_level = RequiredLevelIn(_request, clan.required_member_level);
    clan.join_type = _request.Member("JoinType", clan.join_type);
    _store.clans.Save(clan);
    return ReplyOf(&ClanReply::Clan, Shown(clan, true));
}

// The members' play raises the clan's counts, so any of them may add to them. The backend counts
// the members, and the seasons give the league trophies that the draw goes by.
Json GameApi::UpdateGameClanStatPoint() {
    Clan clan = FoundClan("ClanId");
    OwnMembership(clan.id);
    // The two fields at the end are the ones that players may not add to. The member count also
    // decides when a clan is full, so it must not come from a client.
    AddStatValues<ClanField>(
        clan, _request.List<StatPoint>("StatValues", kMostListed, true), MissingRequiredField,
        {ClanField::number_of_members, ClanField::league_master_trophy_points});
    _store.clans.Save(clan);
    return ReplyOf(&ClanReply::Clan, Shown(_store.clans.Find(clan.id).value(), false));
}

Json GameApi::SearchClanByName() {
    // Both sides are lowered, so case does not matter in the name, though it does in the country.
    // An empty keyword is found in every name and filters nothing.
    const std::string keyword = Lowered(_request.Text("Keyword"));
    const std::string country = _request.Text("CountryName");
    // Level 0, the default, turns the level filter off. At level 5 a clan that requires 5 stays
    // and one that requires 6 is dropped.
    const int level = _request.Get("UserLevel", 0);
    std::vector<Clan> found = _store.clans.All();
    std::erase_if(found, [&](const Clan& clan) {
        return clan.status != ClanStatus::Active ||
               Lowered(clan.clan_name).find(keyword) == std::string::npos ||
               (!country.empty() && clan.country_name != country) ||
               (level > 0 && clan.required_member_level > level);
    });
    const auto list = [this](Clan clan) { return Shown(std::move(clan), false); };
    return ReplyOf(&ClansReply::Clans, ShownPage(std::move(found), _request, list));
}

// Open clans with room, that the player's level is enough for, those of the player's country
// first and then the larger.
Json GameApi::GetRecommendedClans() {
    const std::string country = _request.Text("CountryName");
    const int level = _request.Get("UserLevel", 4);
    std::vector<Clan> found = _store.clans.All();
    // Any row the caller has in a clan rules it out, whatever its status, so a clan that they left
    // or that rejected them is not recommended again.
    std::erase_if(found, [&](const Clan& clan) {
        return clan.status != ClanStatus::Active || clan.join_type != ClanJoinType::Open ||
               clan.number_of_members >= _settings.ClanMemberLimit ||
               clan.required_member_level > level || _store.clans.Member(clan.id, _userId);
    });
    // Pairs compare by their first part and then the second, and true is greater than false. A
    // clan of 3 from the player's country, (true, 3), thus comes before a foreign one of 40,
    // (false, 40). Equal pairs keep the store's order.
    std::ranges::stable_sort(found, std::greater(), [&](const Clan& clan) {
        return std::pair(clan.country_name == country, clan.number_of_members);
    });
    const auto list = [this](Clan clan) { return Shown(std::move(clan), false); };
    return ReplyOf(&ClansReply::Clans, ShownPage(std::move(found), _request, list));
}

// The clans that the caller is in or has asked to join.
Json GameApi::GetMemberClans() {
    std::vector<Clan> clans;
    for (const ClanMember& membership : _store.clans.MembershipsOf(_userId)) {
        if (membership.status == Approved || membership.status == JoinPending) {
            // Each membership must name a stored clan, as value() throws on an empty optional.
            clans.push_back(Shown(_store.clans.Find(membership.clan_id).value(), false));
        }
    }
    return ReplyOf(&ClansReply::Clans, std::move(clans));
}

Json GameApi::GetClanInfo() {
    return ReplyOf(&ClanReply::Clan,
                   Shown(FoundClan("ClanId"), _request.Get("IncludeMemberInfo", false)));
}

Json GameApi::GetClanLeaderBoard() {
    const auto field = _request.Member("FieldName", ClanField::clan_xp);
    const std::string fieldName = EnumName(field);
    ApiRequest::Require(!fieldName.empty(), "FieldName");
    const auto option = _request.Get<std::string>("SelectOption", "Both");
    ApiRequest::Require(option == "Both" || option == "TopOnly" || option == "NearByOnly",
                        "SelectOption");
    // The part that the option leaves out gets a size of 0, and its limit is not even read.
    const int top = option == "NearByOnly" ? 0 : _request.Whole("TopLimit", 50, 0, 200);
    const int nearBy = option == "TopOnly" ? 0 : _request.Whole("NearByLimit", 10, 0, 200);
    const std::string around = _request.Text("ClanId");
    // The clan may be left out, but one that is named must exist. The call serves only to refuse
    // an unknown id.
    if (!around.empty()) {
        FoundClan("ClanId");
    }

    std::vector<Clan> ranking = _store.clans.All();
    std::erase_if(ranking, [](const Clan& clan) { return clan.status != ClanStatus::Active; });
    const auto valueOf = [&](const Clan& clan) { return CountOf(clan, fieldName); };
    std::ranges::stable_sort(ranking, std::greater(), valueOf);
    const auto place = std::ranges::find(ranking, around, &Clan::id);
    // Puts the clan in the middle of the window. With nearBy 10 and the clan at index 50, the
    // window starts at 45 and covers indexes 45 to 54.
    const int centred = static_cast<int>(place - ranking.begin()) - nearBy / 2;
    // Keeps the window inside the ranking. Of 100 clans with nearBy 10, index 98 would start at 93
    // and is moved back to 90, and index 0 would start at -5 and is moved to 0. The inner max
    // matters when there are fewer clans than nearBy: the upper bound would turn negative, and
    // clamp needs it to be no less than the lower.
    const int start =
        std::clamp(centred, 0, std::max(0, static_cast<int>(ranking.size()) - nearBy));
    std::vector<Clan> leaders;
    for (int i = 0; i < std::ssize(ranking); ++i) {
        // One pass with one condition lists a clan once even if it is both among the top and near
        // by, and keeps the reply in order of rank.
        if (i < top || (i >= start && i < start + nearBy)) {
            Clan& shown = leaders.emplace_back(Shown(ranking[i], false));
            // Ranks start at 1 and follow the position, so clans with equal counts still get
            // different ranks.
            shown.rank = i + 1;
        }
    }
    return ReplyOf(&ClanLeadersReply::Leaders, std::move(leaders));
}

}  // namespace snug
