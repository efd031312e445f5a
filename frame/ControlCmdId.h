#ifndef CONTROLCMDID_H
#define CONTROLCMDID_H

// Control commands carried by sendCmd(int, QVariant) and routed by the main
// window. One number space for the main window's own actions, the server
// client's requests (same ids as its request and result ids) and the
// lower-board commands 4 to 21 that the serial link frames. Every id not
// handled by the main window or the server client goes to the serial link,
// which refuses what it does not know.
enum ControlCmdId : int {
    CMD_GET_TIMESEQ_TIMES = 1,      // data: sequence number; answered by event 7
    CMD_START_TIMESEQ = 2,          // data: sequence number; arms the run countdown

    CMD_LOWER_BOARD_FIRST = 4,      // first id the serial link frames
    CMD_DEVICE_QUERY = 5,           // reply event 4
    CMD_LOWER_0x82 = 6,             // reply event 5
    CMD_LOWER_0x83 = 7,             // reply event 13
    CMD_FAN_TEST = 8,               // reply event 14
    CMD_TEMP_TEST = 9,              // reply event 15
    CMD_LOWER_0x86 = 10,            // reply event 16
    CMD_PD_GAIN = 11,               // reply event 17
    CMD_ADC_TEST = 12,              // reply event 18
    CMD_SWITCH_TEST = 13,           // reply event 19
    CMD_LED_SET = 14,               // reply event 20
    CMD_LED_READ = 15,              // reply event 21
    CMD_LED_LEVEL = 16,             // reply event 22
    CMD_LOWER_0x90 = 17,            // reply event 23
    CMD_LOWER_0x96 = 18,            // reply event 24
    CMD_MCU_UPGRADE = 19,           // firmware block; reply event 31
    CMD_MCU_UPGRADE_CHECK = 20,     // reply event 32
    CMD_STOP_TEST = 21,             // reply event 11
    CMD_LOWER_BOARD_LAST = 21,      // last id the serial link frames

    CMD_BACK_BTN_SHOW = 27,         // bool: back button shown (true) or hidden
    CMD_HOME_BTN_ENABLE = 28,       // bool: home button enabled (true) or disabled
    CMD_TOUCH_CALIBRATION = 29,     // answered by event 26
    CMD_BACK = 30,                  // the back button's action
    CMD_PRINT_MANUAL = 31,          // print job of print way 0
    CMD_PRINT_REALTIME = 32,        // print job of print way 1
    CMD_SHUTDOWN_BTN_HIDE = 33,     // bool: shutdown button hidden (true) or shown
    CMD_KEY_CLICK = 34,             // bool: key click
    CMD_READ_TEST_TEMP = 35,        // keeps the test-temperature setting
    CMD_REBIND_LAN = 36,            // the LAN link rebinds its UDP socket

    CMD_SAMPLE_UPLOAD = 37,         // server requests 37 to 54
    CMD_SINGLE_SAMPLE_UPLOAD = 38,
    CMD_SAMPLE_INFO_DOWNLOAD = 39,
    CMD_SAMPLE_DOWNLOAD = 40,
    CMD_PING_SERVER = 41,
    CMD_GET_UPGRADE_PACKAGE_INFO = 42,
    CMD_SAMPLE_UPLOAD_PROGRESS = 43,   // progress ids: refused when sent as commands
    CMD_SAMPLE_DOWNLOAD_PROGRESS = 44,
    CMD_UPGRADE_PACKAGE_DOWNLOAD = 45,
    CMD_UPGRADE_DOWNLOAD_PROGRESS = 46,
    CMD_LEAVE_SERVER_SCREEN = 47,
    CMD_CLEAR_SERVER_SAMPLE = 48,
    CMD_REOPEN_DB = 49,             // reopen the database and create missing tables
    CMD_NTP_SWITCH = 50,            // bool: network time updates on or off
    CMD_COMMIT_DB = 51,             // commit on the database connection
    CMD_PART_SAMPLE_UPLOAD = 52,
    CMD_DEVICE_VERSION = 54,
    CMD_CLEAR_DB = 55               // empty the database through the database manager
};

#endif
