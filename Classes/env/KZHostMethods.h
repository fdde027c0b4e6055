#pragma once

// The static methods of the host activity: name and JNI signature. The game calls them
// by these; every stand-in for the host (the simulator's, the desktop's) answers by them.
struct KZHostMethod {
    const char* name;
    const char* signature;
};

namespace KZHostMethods {

inline constexpr KZHostMethod AndroidMAuthority{"JniAndroid_M_Authority", "()V"};
inline constexpr KZHostMethod AndroidInit{"JniAndroidInit", "()Z"};
inline constexpr KZHostMethod GetMemberID{"JniGetMemberID", "()Ljava/lang/String;"};
inline constexpr KZHostMethod GetVersion{"JniGetVersion", "()Ljava/lang/String;"};
inline constexpr KZHostMethod GetPackageName{"JniGetPackageName", "()Ljava/lang/String;"};
inline constexpr KZHostMethod ShowAlertDialog{
    "JniShowAlertDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"};
inline constexpr KZHostMethod ShowAndroidMarket{"JniShowAndroidMarket", "(Ljava/lang/String;)V"};
inline constexpr KZHostMethod ShowAndroidMarketLinkUrl{"JniShowAndroidMarketLinkUrl", "(Ljava/lang/String;)V"};
inline constexpr KZHostMethod ShowAdBanner{"JniShowAdBanner", "(Z)V"};
inline constexpr KZHostMethod AdmobInterstitialLoad{"JniAdmobInterstitialLoad", "()V"};
inline constexpr KZHostMethod ShowFullBanner{"JniShowFullBanner", "()V"};
inline constexpr KZHostMethod AppExit{"JniAppExit", "()V"};
inline constexpr KZHostMethod ShowOffer{"JniShowOffer", "(I)V"};
inline constexpr KZHostMethod ShowFaceBookShare{"JniShowFaceBookShare", "()V"};
inline constexpr KZHostMethod OfferWallPointCheck{"JniOfferWallPointCheck", "()V"};

}  // namespace KZHostMethods
