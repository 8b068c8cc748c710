package jp.co.quorvel.game;

/** Stand-in for the application's storage-permission activity. */
public final class PermissionActivity {
    private PermissionActivity() {}

    /** The profile's storage_permission. */
    public static boolean getStoragePermission() {
        return MainActivity.profile().storagePermission;
    }

    /** A phone asks the player; the stand-in records the request and changes nothing. */
    public static void showStoragePermissionDiarog() {
        CallRecorder.call("showStoragePermissionDiarog");
    }
}
