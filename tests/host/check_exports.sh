#!/bin/sh
# Fails unless the shared library exports the public interface and nothing else: the three plain
# entry points, and members (special members and default callback bodies included), tables and type
# information of the exported classes and functions of namespace rtc.
set -eu
library=$1

symbols=$(nm -D --defined-only -P "$library" | cut -d' ' -f1 | c++filt)

public='^((vtable|typeinfo|typeinfo name) for )?rtc::(IRTCEngine|IRTCEngineEventHandler|IRTCChannelEventHandler|IRTCChannel)(::|$)'
functions='^rtc::(getVideoProfile|getVideoResolution)\('
plain='^(getRtcEngineInstance|releaseRtcEngineInstance|registerLogFunc)$'

stray=$(printf '%s\n' "$symbols" | grep -Ev "$public|$functions|$plain" || true)
if [ -n "$stray" ]; then
    echo "exported beyond the public interface:"
    printf '%s\n' "$stray"
    exit 1
fi

for expected in getRtcEngineInstance releaseRtcEngineInstance registerLogFunc \
    'rtc::getVideoProfile()' 'rtc::getVideoResolution(rtc::RTC_VIDEO_RESOLUTION, int&, int&)' \
    'vtable for rtc::IRTCEngine' 'vtable for rtc::IRTCEngineEventHandler' \
    'vtable for rtc::IRTCChannelEventHandler' 'vtable for rtc::IRTCChannel' \
    'rtc::IRTCEngine::IRTCEngine()' 'rtc::IRTCEngine::IRTCEngine(rtc::IRTCEngine const&)' \
    'rtc::IRTCEngine::operator=(rtc::IRTCEngine const&)' 'rtc::IRTCChannel::IRTCChannel()' \
    'rtc::IRTCEngineEventHandler::IRTCEngineEventHandler()' \
    'rtc::IRTCEngineEventHandler::onJoinedRoom(unsigned int, char const*)' \
    'rtc::IRTCChannelEventHandler::IRTCChannelEventHandler(rtc::IRTCChannelEventHandler const&)' \
    'rtc::IRTCChannelEventHandler::onUserMuteAudio(char const*, unsigned int, bool)'; do
    if ! printf '%s\n' "$symbols" | grep -Fqx "$expected"; then
        echo "not exported: $expected"
        exit 1
    fi
done
echo "exports: $(printf '%s\n' "$symbols" | wc -l) symbols, all public"
