#pragma once
// The statistics the engine and its rooms report, in the engine's own field order. Texts are valid
// only during the callback.

#include <cstdint>

namespace bytertc {

struct RoomStats {
    float txLostrate = 0;  // fractions, 0 to 1
    float rxLostrate = 0;
    int rtt = 0;            // ms
    unsigned duration = 0;  // seconds in the room
    unsigned tx_bytes = 0;
    unsigned rx_bytes = 0;
    unsigned short tx_kbitrate = 0;
    unsigned short rx_kbitrate = 0;
    unsigned short rx_audio_kbitrate = 0;
    unsigned short tx_audio_kbitrate = 0;
    unsigned short rx_video_kbitrate = 0;
    unsigned short tx_video_kbitrate = 0;
    unsigned short tx_screen_kbitrate = 0;
    unsigned short rx_screen_kbitrate = 0;
    unsigned user_count = 0;
    unsigned short tx_cellular_kbitrate = 0;
    unsigned short rx_cellular_kbitrate = 0;
    int tx_jitter = 0;  // ms
    int rx_jitter = 0;
};

struct LocalAudioStats {
    float audio_loss_rate = 0;
    int send_kbitrate = 0;
    int record_sample_rate = 0;
    int stats_interval = 0;  // ms
    int rtt = 0;
    int num_channels = 0;
    int sent_sample_rate = 0;
    int jitter = 0;
    double encoded_kbitrate = 0;
};

struct LocalVideoStats {
    float sent_kbitrate = 0;
    int input_frame_rate = 0;
    int sent_frame_rate = 0;
    int encoder_output_frame_rate = 0;
    int renderer_output_frame_rate = 0;
    int stats_interval = 0;
    float video_loss_rate = 0;
    int rtt = 0;
    int encoded_bitrate = 0;
    int encoded_frame_width = 0;
    int encoded_frame_height = 0;
    int encoded_frame_count = 0;
    int codec_type = 0;
    bool is_screen = false;
    int jitter = 0;
};

struct LocalStreamStats {
    LocalAudioStats audio_stats{};
    LocalVideoStats video_stats{};
    int local_tx_quality = 0;
    int local_rx_quality = 0;
    bool is_screen = false;
};

struct RemoteAudioStats {
    float audio_loss_rate = 0;
    int received_kbitrate = 0;
    int stall_count = 0;
    int stall_duration = 0;  // ms
    int e2e_delay = 0;       // network transport delay, ms
    int playout_sample_rate = 0;
    int stats_interval = 0;
    int rtt = 0;
    int total_rtt = 0;
    int quality = 0;
    int jitter_buffer_delay = 0;
    int num_channels = 0;
    int received_sample_rate = 0;
    int frozen_rate = 0;
    int concealed_samples = 0;
    int concealment_event = 0;
    int dec_sample_rate = 0;
    int dec_duration = 0;
    int jitter = 0;
    double decode_frame_rate = 0;
};

struct RemoteVideoStats {
    int stats_interval = 0;
    int received_frame_rate = 0;
    int width = 0;
    int height = 0;
    float video_loss_rate = 0;
    int received_kbitrate = 0;
    int decoder_output_frame_rate = 0;
    int renderer_output_frame_rate = 0;
    int stall_count = 0;
    int stall_duration = 0;  // ms
    int e2e_delay = 0;
    bool is_screen = false;
    int frozen_rate = 0;
    int rtt = 0;
    int codec_type = 0;
    int quality = 0;
    int total_rtt = 0;
    int jitter = 0;
    int decoded_frame_count = 0;
    int decode_duration = 0;  // ms per frame
    int render_delay = 0;
    int av_sync_diff = 0;  // ms the video runs ahead of the audio
};

struct RemoteStreamStats {
    const char* uid = nullptr;
    RemoteAudioStats audio_stats{};
    RemoteVideoStats video_stats{};
    int remote_tx_quality = 0;
    int remote_rx_quality = 0;
    bool is_screen = false;
};

struct SysStats {
    unsigned cpu_cores = 0;
    double cpu_app_usage = 0;
    double cpu_total_usage = 0;
    double memory_usage = 0;  // MB used by the application
    unsigned long long full_memory = 0;
    unsigned long long total_memory_usage = 0;
    unsigned long long free_memory = 0;
    double memory_ratio = 0;
    double total_memory_ratio = 0;
};

}  // namespace bytertc
