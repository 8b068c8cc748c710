#pragma once
// The account transfer's shared codes: the result of one transfer step (also the key of the
// result popup's texts and buttons) and the kind of transfer request, which the transfer
// manager keeps in memory and, as "transfer_state", in the settings store.
// Fixed to int: a result popup is also given codes outside the list (they show code 3's text).
enum _e_TakeoverNetworkResult_ : int {
    E_TAKEOVER_RESULT_SUCCESS = 0,
    E_TAKEOVER_RESULT_CONNECTION_FAILED = 1,
    E_TAKEOVER_RESULT_NO_DATA = 2,
    E_TAKEOVER_RESULT_UNEXPECTED = 3,
    E_TAKEOVER_RESULT_ALREADY_TRANSFERRED = 4,
    E_TAKEOVER_RESULT_IN_PROGRESS_ELSEWHERE = 5,
    E_TAKEOVER_RESULT_SAME_DEVICE = 6,
    E_TAKEOVER_RESULT_MAINTENANCE = 7,
    E_TAKEOVER_RESULT_REGIST_DONE = 8,
    E_TAKEOVER_RESULT_TRANSFER_DONE = 9,
    E_TAKEOVER_RESULT_DEVICE_TRANSFERRED = 10,
    E_TAKEOVER_RESULT_PLAYED_ELSEWHERE = 11,
    E_TAKEOVER_RESULT_UPDATE_REQUIRED = 12,
    E_TAKEOVER_RESULT_BAD_ID_PASSWORD = 13,
    E_TAKEOVER_RESULT_OTHER_PLATFORM = 14,
};

enum _e_takeover_request_state {
    E_TAKEOVER_REQ_STATE_NONE = 0,
    E_TAKEOVER_REQ_STATE_REGIST = 1,
    E_TAKEOVER_REQ_STATE_TRANSFER = 2,
    E_TAKEOVER_REQ_STATE_TRANSFER_RESULT = 3,
    E_TAKEOVER_REQ_STATE_CHECK_REGIST = 4,
};
