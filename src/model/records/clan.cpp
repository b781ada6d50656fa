#include "model/records/clan.h"

namespace snug {

ClanMember ClanMember::CloneClanMember(const ClanMember& clanMember) {
    return Clone(clanMember);
}

std::vector<std::string> Clan::GetClanMemberIds() const {
    std::vector<std::string> ids;
    for (const ClanMember& member : clan_members) {
        ids.push_back(member.user_id);
    }
    return ids;
}

}  // namespace snug
