# NDK build of libquindle, the library the host activity loads. Run ndk-build from
# the repository root (NDK_PROJECT_PATH=.), which finds this file and Application.mk.
# The engine's third-party libraries come as NDK modules on NDK_MODULE_PATH.
LOCAL_PATH := $(call my-dir)
QUINDLE_ROOT := $(LOCAL_PATH)/..

# The host activity's class path is defined once, as QUINDLE_HOST_CLASS in the top
# CMakeLists.txt; a make variable of that name overrides it.
ifndef QUINDLE_HOST_CLASS
QUINDLE_HOST_CLASS := $(shell sed -nE 's/^set.QUINDLE_HOST_CLASS "([^"]*)".*/\1/p' $(QUINDLE_ROOT)/CMakeLists.txt)
endif
ifeq ($(strip $(QUINDLE_HOST_CLASS)),)
$(error QUINDLE_HOST_CLASS not found in $(QUINDLE_ROOT)/CMakeLists.txt)
endif
# The game server's base URL likewise: QUINDLE_SERVER_URL in the top CMakeLists.txt,
# or a make variable of that name (ndk-build QUINDLE_SERVER_URL=http://HOST:8080/).
ifndef QUINDLE_SERVER_URL
QUINDLE_SERVER_URL := $(shell sed -nE 's/^set.QUINDLE_SERVER_URL "([^"]*)".*/\1/p' $(QUINDLE_ROOT)/CMakeLists.txt)
endif
ifeq ($(filter http://%/ https://%/,$(QUINDLE_SERVER_URL)),)
$(error QUINDLE_SERVER_URL "$(QUINDLE_SERVER_URL)" is not an http:// or https:// URL ending with /)
endif
ifneq ($(filter http://127.% http://localhost% https://127.% https://localhost%,$(QUINDLE_SERVER_URL)),)
$(warning QUINDLE_SERVER_URL $(QUINDLE_SERVER_URL) is the phone itself: only a phone with adb reverse reaches a server there)
endif
# JNI export names write "/" as "_" and a "_" of the path as "_1".
QUINDLE_HOST_JNI_NAME := $(subst /,_,$(subst _,_1,$(QUINDLE_HOST_CLASS)))

include $(CLEAR_VARS)
LOCAL_MODULE := quindle
# The same sources as the CMake targets quindle, pine_jni, pine and quindle_game.
# make's wildcard is not recursive: every folder of Classes/ is listed.
QUINDLE_SOURCES := \
  $(wildcard $(LOCAL_PATH)/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/engine/jni/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/engine/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/app/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/env/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/common/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/net/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/net/calls/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/net/holders/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/coins/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/downloads/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/scenes/intro/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/scenes/main/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/scenes/select/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/stages/framework/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/stages/stage8/*.cpp) \
  $(wildcard $(QUINDLE_ROOT)/Classes/stages/*.cpp)
LOCAL_SRC_FILES := $(QUINDLE_SOURCES:$(LOCAL_PATH)/%=%)
LOCAL_C_INCLUDES := $(QUINDLE_ROOT) $(QUINDLE_ROOT)/Classes
LOCAL_CFLAGS := -Wall -Wextra \
  -DKZ_HOST_CLASS_PATH=\"$(QUINDLE_HOST_CLASS)\" \
  -DKZ_SERVER_URL=\"$(QUINDLE_SERVER_URL)\" \
  -DQUINDLE_HOST_JNI_NAME=$(QUINDLE_HOST_JNI_NAME)
LOCAL_STATIC_LIBRARIES := jsoncpp png freetype fontconfig curl
# zlib: the decoder inflates pixel data itself before libpng does.
LOCAL_LDLIBS := -lz
include $(BUILD_SHARED_LIBRARY)

$(call import-module,jsoncpp)
$(call import-module,png)
$(call import-module,freetype)
$(call import-module,fontconfig)
$(call import-module,curl)
