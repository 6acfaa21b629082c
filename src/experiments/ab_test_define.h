// Names and constants of the experiment client.
#pragma once
#include <cstddef>
#include <string_view>

namespace tessgrid::ABTest::ABTestDefine {

// The upper end is exclusive: GetEntity draws from 0 to GroupIdMax - 1, so 999999999 is the
// largest drawn id, which still fits in a 32-bit int.
inline constexpr int GroupIdMax = 1000000000;
// A file name under the data directory, unlike the keys below, which are looked up through
// PrefsTool.
inline constexpr std::string_view LocalCacheConfigName = "abtest_cache_config_v4";
// Changing this text would orphan the stored ids: GetEntity would find no key, draw a new id and
// move the player to other buckets.
inline constexpr std::string_view PlayerGroupIdKey = "abtest-v4-groupId";
inline constexpr std::string_view InstallTimeKey = "idle-game-install-time";
inline constexpr std::string_view UserLayerKey = "abtest-userlayer";
inline constexpr std::string_view CampaignIdCacheKey = "abtest-campaign_id";
inline constexpr std::string_view MediaSourceCacheKey = "abtest-media_source";
inline constexpr std::string_view AFStatusCacheKey = "abtest-af_status";
inline constexpr std::string_view LastAppVersionKey = "abtest_last_app_version";
// Holds the version code sent with the next request; 0 is stored after bucketing the default
// configuration and after a request value changed.
inline constexpr std::string_view ConfigVersionKey = "abtest-config-version-v4";
inline constexpr std::string_view RequestLanguageKey = "requestLanguage";
inline constexpr std::string_view RequestCountryKey = "requestCountry";
// Also the default when an attribution key is absent, so a first value of "Unknown" does not count
// as a change.
inline constexpr std::string_view EMPTY_AF_PARAM = "Unknown";

inline constexpr std::string_view BoundaryKeyCountry = "country";
inline constexpr std::string_view BoundaryKeyDeviceCategory = "device_category";
inline constexpr std::string_view BoundaryKeyAfStatus = "af_status";
inline constexpr std::string_view BoundaryKeyMediaSource = "media_source";
inline constexpr std::string_view BoundaryKeyCampaignId = "campaign_id";

namespace ExperienceState {
inline constexpr std::string_view Manual = "manual";
inline constexpr std::string_view Published = "exp_published";
inline constexpr std::string_view Finish = "exp_finish";
inline constexpr std::string_view Terminated = "exp_terminated";
}  // namespace ExperienceState

inline constexpr std::string_view RequestHeaderAppKey = "app";
inline constexpr std::string_view RequestHeaderVersionKey = "version";
inline constexpr std::string_view RequestHeaderLanguageKey = "language";
inline constexpr std::string_view RequestHeaderApiVersionKey = "apiVersion";
inline constexpr std::string_view RequestHeaderUserAgentKey = "user-agent";
inline constexpr std::string_view RequestHeaderPlatformKey = "platform";
inline constexpr std::string_view RequestHeaderApiVersion = "1";
inline constexpr std::string_view UserLayerEventName = "user_layer";
inline constexpr std::string_view UserLayerEventKeyTags1 = "tags_1";
inline constexpr std::string_view UserLayerEventKeyTags2 = "tags_2";
// Bytes of the user layer that one event field carries; the event has two such fields.
inline constexpr std::size_t UserLayerLengthLimit = 90;
// Bounds of what a served configuration may hold, past which a text is refused: a user layer
// (sent back with every request), an experiment key or tag, and one experiment's value.
inline constexpr std::size_t MaxUserLayerBytes = 1024;
// The bound is inclusive and counts bytes, not characters: 256 passes, 257 is refused.
inline constexpr std::size_t MaxNameBytes = 256;
inline constexpr std::size_t MaxValueBytes = 4096;

// The request URL spells this name out itself, so a change here alters only the reported user
// property.
inline constexpr std::string_view ABTestGroupIDKey = "abTestGroupId";
inline constexpr std::string_view ABTestTagKey = "abTestTag";
inline constexpr std::string_view ABTestAllTagKey = "abTestAllTag";
// Appended to a server URL already stripped of trailing slashes, so it has to begin with one.
inline constexpr std::string_view ConfigPath = "/orvane/v4.9/abtest/getConfig";

}  // namespace tessgrid::ABTest::ABTestDefine
