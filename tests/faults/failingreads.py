#!/usr/bin/python3
# failingreads.py REAL_FOLDER MOUNT_POINT FILE_NAME FAIL_FROM SWITCH_FILE
#
# Shows REAL_FOLDER at MOUNT_POINT. While SWITCH_FILE exists, a read of
# FILE_NAME at byte FAIL_FROM or later fails with EIO, as a disk with a bad
# sector does; everything else passes through. Runs in the foreground until
# MOUNT_POINT is unmounted.

import errno
import os
import sys

# Packagings name the module either way.
try:
    from fusepy import FUSE, FuseOSError, Operations
except ImportError:
    from fuse import FUSE, FuseOSError, Operations


class FailingReads(Operations):
    # An error of the real folder reaches the program with its own errno;
    # times pass in nanoseconds.
    use_ns = True

    def __init__(self, real, file_name, fail_from, switch):
        self.real = real
        self.failing = '/' + file_name
        self.fail_from = fail_from
        self.switch = switch

    def path(self, path):
        return os.path.join(self.real, path.lstrip('/'))

    def getattr(self, path, fh=None):
        st = os.lstat(self.path(path))
        return {'st_mode': st.st_mode, 'st_nlink': st.st_nlink, 'st_uid': st.st_uid, 'st_gid': st.st_gid,
                'st_size': st.st_size, 'st_atime': st.st_atime_ns, 'st_mtime': st.st_mtime_ns,
                'st_ctime': st.st_ctime_ns}

    def readdir(self, path, fh):
        return ['.', '..'] + os.listdir(self.path(path))

    def statfs(self, path):
        st = os.statvfs(self.path(path))
        return {key: getattr(st, key) for key in (
            'f_bavail', 'f_bfree', 'f_blocks', 'f_bsize', 'f_favail', 'f_ffree', 'f_files', 'f_flag', 'f_frsize',
            'f_namemax')}

    def access(self, path, amode):
        if not os.access(self.path(path), amode):
            raise FuseOSError(errno.EACCES)

    def chmod(self, path, mode):
        os.chmod(self.path(path), mode)

    def chown(self, path, uid, gid):
        os.chown(self.path(path), uid, gid)

    def utimens(self, path, times=None):
        os.utime(self.path(path), ns=times)

    def mkdir(self, path, mode):
        os.mkdir(self.path(path), mode)

    def rmdir(self, path):
        os.rmdir(self.path(path))

    def unlink(self, path):
        os.unlink(self.path(path))

    def rename(self, old, new):
        os.rename(self.path(old), self.path(new))

    def link(self, target, source):
        os.link(self.path(source), self.path(target))

    def symlink(self, target, source):
        os.symlink(source, self.path(target))

    def readlink(self, path):
        return os.readlink(self.path(path))

    def create(self, path, mode, fi=None):
        return os.open(self.path(path), os.O_RDWR | os.O_CREAT, mode)

    def open(self, path, flags):
        return os.open(self.path(path), flags)

    def read(self, path, size, offset, fh):
        if path == self.failing and os.path.exists(self.switch):
            if offset >= self.fail_from:
                raise FuseOSError(errno.EIO)
            size = min(size, self.fail_from - offset)
        return os.pread(fh, size, offset)

    def write(self, path, data, offset, fh):
        return os.pwrite(fh, data, offset)

    def truncate(self, path, length, fh=None):
        if fh is None:
            os.truncate(self.path(path), length)
        else:
            os.ftruncate(fh, length)

    def flush(self, path, fh):
        return 0

    def fsync(self, path, datasync, fh):
        if datasync:
            os.fdatasync(fh)
        else:
            os.fsync(fh)

    def release(self, path, fh):
        os.close(fh)


if __name__ == '__main__':
    real, mount_point, file_name, fail_from, switch = sys.argv[1:]
    # direct_io hands every read of the program to read() above, at the
    # program's own offsets, with no page cache to fill in between.
    FUSE(FailingReads(real, file_name, int(fail_from), switch), mount_point, foreground=True, nothreads=True,
         direct_io=True)
