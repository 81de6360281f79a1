#include "level/Ads.h"

#include "level/LevelReading.h"

namespace level {

AdsData ReadAds(const JsonReader& reader) {
    Members m(reader);
    AdsData ads;
    ads.interstitialInterval = Float(m.At("interstitialInterval"), 0.0, 1.0e6);
    ads.firstInterstitialAfter = Float(m.At("firstInterstitialAfter"), 0.0, 1.0e6);
    ads.interstitialDuration = Float(m.At("interstitialDuration"), 0.0, 3600.0);
    ads.rewardedDuration = Float(m.At("rewardedDuration"), 0.0, 3600.0);
    m.Done();
    return ads;
}

}  // namespace level
