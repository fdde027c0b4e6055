# The Android side of the build settings in the top CMakeLists.txt.
APP_ABI := arm64-v8a armeabi-v7a x86_64
APP_PLATFORM := android-24
APP_STL := c++_shared
APP_CPPFLAGS := -std=c++20 -fexceptions -frtti
